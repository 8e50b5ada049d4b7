#pragma once
// The run's log file, written off the frame: lines are formatted into memory and a
// writer thread puts them on disk at least once a second (at once for a warning), so
// a frame never waits on the disk and a game killed outright loses at most a second.
// A crash of the game's own making (a fatal signal) writes what is still held first.
#include <spdlog/sinks/base_sink.h>

#include <condition_variable>
#include <cstddef>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

#include "platform/core/LogLine.h"

namespace arena::Log {

/// What the file and the console show of a line: control characters in outside text
/// escaped, and a run of identical lines as the first one and a count.
class LineFilter {
 public:
  /// The text to show for `text` at `level` in `out` (true), or false for a repeat. A new
  /// line after repeats also gives their count line in `repeats` (else it is emptied).
  bool Pass(spdlog::level::level_enum level, std::string_view text, std::string& out,
            std::string& repeats, spdlog::level::level_enum& repeatsLevel);
  /// "… repeated 9,999 times" for the repeats held back since the last shown line, or
  /// false when there are none. The count starts again; the line stays the last one.
  bool TakeRepeats(std::string& out, spdlog::level::level_enum& level);
  /// Escapes bytes below 0x20 and 0x7F as \n, \t, \r or \xNN (and the backslash before
  /// such an escape stays as it is: the text is for reading, not for parsing back).
  static void Escape(std::string_view text, std::string& out);

 private:
  std::string last_;
  spdlog::level::level_enum lastLevel_ = spdlog::level::off;
  size_t repeats_ = 0;
};

class LogFileSink final : public spdlog::sinks::base_sink<std::mutex> {
 public:
  /// Keeps the last run's file as `path` + ".prev" and starts a new one; past half of
  /// `capBytes` the file moves to `path` + ".1" and a new one starts.
  LogFileSink(std::filesystem::path path, size_t capBytes);
  ~LogFileSink() override;
  /// False when the file cannot be created; nothing is written then.
  bool Open();
  /// Writes everything held, stops the writer and closes the file (at exit).
  void Close();
  /// From a fatal signal's handler: writes what is held with plain system calls, unless
  /// the crash came while a line was being added (then that buffer cannot be trusted).
  void WriteOnCrash(int signal);

 protected:
  void sink_it_(const spdlog::details::log_msg& msg) override;
  void flush_() override;

 private:
  void Append(spdlog::level::level_enum level, std::string_view text);
  void WriterLoop();
  void WriteOut(const std::string& chunk);
  void Rotate();
  std::filesystem::path Beside(const char* suffix) const;

  std::filesystem::path path_;
  size_t half_;
  int fd_ = -1;
  size_t written_ = 0;
  LineFilter filter_;
  std::string pending_, writing_;  // swapped, so steady logging reuses their memory
  LogLine format_;
  std::string line_;
  std::string escaped_, repeats_;
  bool urgent_ = false, stop_ = false;
  std::condition_variable wake_;
  std::mutex writeMutex_;  // one writer at a time: the thread, Close, or a crash
  std::thread writer_;
};

/// Installs the fatal-signal handlers (once) that give `sink` its last write; null
/// stops them using it.
void WatchFatalSignals(LogFileSink* sink);

}  // namespace arena::Log
