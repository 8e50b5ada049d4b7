#pragma once
// The game's one log. Lines go to standard error (standard output belongs to the
// scenario runner) and to a memory sink that tests and the `logs` command read.
#include <string>
#include <string_view>
#include <vector>

namespace arena::Log {

void Info(std::string_view line);
void Warn(std::string_view line);
void Error(std::string_view line);

/// Lines written since the last call, oldest first (the last 4096 at most); the
/// sink is emptied.
std::vector<std::string> TakeLines();
/// Every line still held by the sink (not emptied), for tests.
std::vector<std::string> Lines();
void Clear();
/// Silences standard error (tests and benchmarks); the memory sink still records.
void SetEcho(bool toStderr);

}  // namespace arena::Log
