#include "platform/core/Log.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cstdio>
#include <mutex>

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

// The run's log on disk: replaced at each start; past half the cap it becomes
// `path.1` and a new file starts, so the newest lines are always there.
class CappedFileSink final : public spdlog::sinks::base_sink<std::mutex> {
 public:
  CappedFileSink(std::filesystem::path path, size_t capBytes)
      : path_(std::move(path)), half_(capBytes / 2) {}
  ~CappedFileSink() override {
    if (file_) std::fclose(file_);
  }
  bool Open() {
    std::error_code ec;
    std::filesystem::remove(Older(), ec);
    file_ = std::fopen(path_.c_str(), "w");
    return file_ != nullptr;
  }

 protected:
  void sink_it_(const spdlog::details::log_msg& msg) override {
    if (!file_) return;
    spdlog::memory_buf_t line;
    formatter_->format(msg, line);
    if (written_ > 0 && written_ + line.size() > half_) Rotate();
    if (!file_) return;
    written_ += std::fwrite(line.data(), 1, line.size(), file_);
  }
  void flush_() override {
    if (file_) std::fflush(file_);
  }

 private:
  std::filesystem::path Older() const {
    std::filesystem::path p = path_;
    p += ".1";
    return p;
  }
  void Rotate() {
    std::fclose(file_);
    std::error_code ec;
    std::filesystem::rename(path_, Older(), ec);
    file_ = std::fopen(path_.c_str(), "w");
    written_ = 0;
  }
  std::filesystem::path path_;
  size_t half_;
  std::FILE* file_ = nullptr;
  size_t written_ = 0;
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
  std::shared_ptr<spdlog::sinks::stderr_color_sink_mt> echo =
      std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
  std::shared_ptr<CappedFileSink> file;
  std::shared_ptr<spdlog::logger> logger;
  Level console = Level::Warn;
  bool echoOn = true;
  State() {
    echo->set_pattern("[%l] %v");
    echo->set_level(ToSpd(console));
    logger = std::make_shared<spdlog::logger>("arena", spdlog::sinks_init_list{memory, echo});
    logger->set_level(spdlog::level::info);
    logger->flush_on(spdlog::level::warn);
  }
};

State& S() {
  static State s;
  return s;
}

}  // namespace

void Info(std::string_view line) { S().logger->info("{}", line); }
void Warn(std::string_view line) { S().logger->warn("{}", line); }
void Error(std::string_view line) { S().logger->error("{}", line); }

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
  auto file = std::make_shared<CappedFileSink>(path, capBytes);
  file->set_pattern("%Y-%m-%d %H:%M:%S.%e [%l] %v");
  if (!file->Open()) {
    Warn("Log: cannot write the log file " + path.string());
    return false;
  }
  S().memory->Replay(*file);  // what the start logged before the file existed
  S().file = file;
  S().logger->sinks().push_back(file);
  return true;
}

void CloseFile() {
  State& s = S();
  if (!s.file) return;
  s.file->flush();
  auto& sinks = s.logger->sinks();
  sinks.erase(std::remove(sinks.begin(), sinks.end(), s.file), sinks.end());
  s.file.reset();
}

}  // namespace arena::Log
