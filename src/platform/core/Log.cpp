#include "platform/core/Log.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "platform/core/LogFile.h"

namespace arena::Log {
namespace {

// Keeps the last lines in memory: a ring of reused strings, so logging in a
// steady frame allocates nothing once the ring has warmed up, and a long run
// never grows without end.
class MemorySink final : public spdlog::sinks::base_sink<std::mutex> {
 public:
  std::vector<std::string> Copy() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::string> out;
    out.reserve(count_);
    for (size_t i = 0; i < count_; ++i) out.push_back(ring_[(head_ + i) % kMaxLines]);
    return out;
  }
  /// Hands every held line with its level to `sink` (a file opened after them).
  void Replay(spdlog::sinks::sink& sink) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (size_t i = 0; i < count_; ++i) {
      const size_t slot = (head_ + i) % kMaxLines;
      sink.log(spdlog::details::log_msg("arena", levels_[slot], ring_[slot]));
    }
  }
  void Clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    head_ = count_ = 0;
  }

 protected:
  void sink_it_(const spdlog::details::log_msg& msg) override {
    if (ring_.empty()) {
      ring_.resize(kMaxLines);
      levels_.resize(kMaxLines);
    }
    size_t slot = (head_ + count_) % kMaxLines;
    if (count_ == kMaxLines)
      head_ = (head_ + 1) % kMaxLines;  // the oldest line goes
    else
      ++count_;
    ring_[slot].assign(msg.payload.data(), msg.payload.size());
    levels_[slot] = msg.level;
  }
  void flush_() override {}

 private:
  static constexpr size_t kMaxLines = 4096;
  std::vector<std::string> ring_;
  std::vector<spdlog::level::level_enum> levels_;
  size_t head_ = 0, count_ = 0;
};

// Standard error: warnings and errors as they happen (standard output belongs to the
// scenario runner), escaped and with repeats counted like the file.
class EchoSink final : public spdlog::sinks::base_sink<std::mutex> {
 public:
  /// The count of repeats still held back (at close).
  void FlushRepeats() {
    std::lock_guard<std::mutex> lock(mutex_);
    spdlog::level::level_enum level;
    if (filter_.TakeRepeats(repeats_, level)) Put(level, repeats_);
  }

 protected:
  void sink_it_(const spdlog::details::log_msg& msg) override {
    spdlog::level::level_enum repeatsLevel = msg.level;
    if (!filter_.Pass(msg.level, std::string_view(msg.payload.data(), msg.payload.size()), escaped_,
                      repeats_, repeatsLevel))
      return;
    if (!repeats_.empty()) Put(repeatsLevel, repeats_);
    Put(msg.level, escaped_);
  }
  void flush_() override { std::fflush(stderr); }

 private:
  void Put(spdlog::level::level_enum level, const std::string& text) {
    const auto name = spdlog::level::to_string_view(level);
    std::fprintf(stderr, "[%.*s] %s\n", static_cast<int>(name.size()), name.data(), text.c_str());
  }
  LineFilter filter_;
  std::string escaped_, repeats_;
};

spdlog::level::level_enum ToSpd(Level level) {
  switch (level) {
    case Level::Info:
      return spdlog::level::info;
    case Level::Warn:
      return spdlog::level::warn;
    case Level::Error:
      return spdlog::level::err;
    case Level::Off:
      break;
  }
  return spdlog::level::off;
}

struct State {
  std::shared_ptr<MemorySink> memory = std::make_shared<MemorySink>();
  std::shared_ptr<EchoSink> echo = std::make_shared<EchoSink>();
  std::shared_ptr<LogFileSink> file;
  std::shared_ptr<spdlog::logger> logger;
  Level console = Level::Warn;
  bool echoOn = true;
  State() {
    echo->set_level(ToSpd(console));
    logger = std::make_shared<spdlog::logger>("arena", spdlog::sinks_init_list{memory, echo});
    logger->set_level(spdlog::level::info);
  }
};

void CloseAtExit();

State& S() {
  // Never destroyed: a thread the game does not own (a channel SDK answering on its own thread,
  // the Java VM's) may still log while the process exits. Exit flushes and closes instead.
  static State* s = [] {
    auto* state = new State;
    std::atexit(CloseAtExit);
    return state;
  }();
  return *s;
}

/// Writes what is held and closes the file, but leaves the sinks as they are: another thread
/// may be logging through them, and a closed file sink writes nothing more.
void CloseAtExit() {
  State& s = S();
  s.echo->FlushRepeats();
  if (s.file) s.file->Close();
}

}  // namespace

namespace {
// The text goes as it is, not through a "{}" format that would copy it first.
void Put(spdlog::level::level_enum level, std::string_view line) {
  S().logger->log(level, spdlog::string_view_t(line.data(), line.size()));
}
}  // namespace

void Info(std::string_view line) { Put(spdlog::level::info, line); }
void Warn(std::string_view line) { Put(spdlog::level::warn, line); }
void Error(std::string_view line) { Put(spdlog::level::err, line); }

std::vector<std::string> TakeLines() {
  auto out = S().memory->Copy();
  S().memory->Clear();
  return out;
}
std::vector<std::string> Lines() { return S().memory->Copy(); }
void Clear() { S().memory->Clear(); }
void SetEcho(bool toStderr) {
  S().echoOn = toStderr;
  S().echo->set_level(toStderr ? ToSpd(S().console) : spdlog::level::off);
}

bool ParseLevel(std::string_view name, Level& out) {
  if (name == "info" || name == "debug" || name == "trace")
    out = Level::Info;
  else if (name == "warn" || name == "warning")
    out = Level::Warn;
  else if (name == "error")
    out = Level::Error;
  else if (name == "off")
    out = Level::Off;
  else
    return false;
  return true;
}

void SetConsoleLevel(Level level) {
  S().console = level;
  if (S().echoOn) S().echo->set_level(ToSpd(level));
}

bool OpenFile(const std::filesystem::path& path, size_t capBytes) {
  CloseFile();
  auto file = std::make_shared<LogFileSink>(path, capBytes);
  if (!file->Open()) {
    Warn("Log: cannot write the log file " + path.string());
    return false;
  }
  S().memory->Replay(*file);  // what the start logged before the file existed
  S().file = file;
  S().logger->sinks().push_back(file);
  WatchFatalSignals(file.get());
  // A run that ends through exit() still writes its last lines.
  static bool atExit = (std::atexit(CloseAtExit), true);
  (void)atExit;
  return true;
}

void CloseFile() {
  State& s = S();
  s.echo->FlushRepeats();
  if (!s.file) return;
  WatchFatalSignals(nullptr);
  auto& sinks = s.logger->sinks();
  sinks.erase(std::remove(sinks.begin(), sinks.end(), s.file), sinks.end());
  s.file->Close();
  s.file.reset();
}

}  // namespace arena::Log
