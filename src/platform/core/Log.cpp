#include "platform/core/Log.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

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
  void Clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    head_ = count_ = 0;
  }

 protected:
  void sink_it_(const spdlog::details::log_msg& msg) override {
    if (ring_.empty()) ring_.resize(kMaxLines);
    size_t slot = (head_ + count_) % kMaxLines;
    if (count_ == kMaxLines)
      head_ = (head_ + 1) % kMaxLines;  // the oldest line goes
    else
      ++count_;
    ring_[slot].assign(msg.payload.data(), msg.payload.size());
  }
  void flush_() override {}

 private:
  static constexpr size_t kMaxLines = 4096;
  std::vector<std::string> ring_;
  size_t head_ = 0, count_ = 0;
};

struct State {
  std::shared_ptr<MemorySink> memory = std::make_shared<MemorySink>();
  std::shared_ptr<spdlog::sinks::stderr_color_sink_mt> echo =
      std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
  std::shared_ptr<spdlog::logger> logger;
  State() {
    echo->set_pattern("[%l] %v");
    logger = std::make_shared<spdlog::logger>("arena", spdlog::sinks_init_list{memory, echo});
    logger->set_level(spdlog::level::info);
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
  S().echo->set_level(toStderr ? spdlog::level::trace : spdlog::level::off);
}

}  // namespace arena::Log
