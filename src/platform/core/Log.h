#pragma once
// The game's one log. Every line goes to a memory sink that tests and the `logs`
// command read, and to the run's log file once one is open; standard error (standard
// output belongs to the scenario runner) shows only warnings and errors unless asked
// for more, so a match does not flood the console with every hit.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace arena::Log {

enum class Level { Info, Warn, Error, Off };

void Info(std::string_view line);
void Warn(std::string_view line);
void Error(std::string_view line);

/// Lines written since the last call, oldest first (the last 4096 at most); the
/// sink is emptied.
std::vector<std::string> TakeLines();
/// Every line still held by the sink (not emptied), for tests.
std::vector<std::string> Lines();
void Clear();
/// Silences standard error (tests and benchmarks), or gives it back its level; the
/// memory sink and the file still record.
void SetEcho(bool toStderr);

/// "info" (also "debug", "trace": everything), "warn" or "warning", "error", "off".
bool ParseLevel(std::string_view name, Level& out);
/// The least a line must be to reach standard error (default Warn).
void SetConsoleLevel(Level level);

/// About this much of a run's log stays on disk: the file and one older part.
constexpr size_t kFileCapBytes = 4u << 20;
/// Writes this run's whole log to `path`, replacing the last run's, starting with the
/// lines already written. Past half the cap the file moves to `path` + ".1" (replacing
/// it) and a new one starts, so disk use stays within the cap and the latest lines are
/// kept. False (with a warning) when the file cannot be opened.
bool OpenFile(const std::filesystem::path& path, size_t capBytes = kFileCapBytes);
/// Flushes and closes the file (at exit; warnings and errors are flushed at once).
void CloseFile();

}  // namespace arena::Log
