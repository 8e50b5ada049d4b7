#include "platform/core/Log.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <mutex>

namespace arena::Log {
namespace {

// Keeps the last lines in memory; bounded so a long run never grows without end.
class MemorySink final : public spdlog::sinks::base_sink<std::mutex> {
 public:
  std::vector<std::string> lines;

 protected:
  void sink_it_(const spdlog::details::log_msg& msg) override {
    if (lines.size() >= kMaxLines) lines.erase(lines.begin(), lines.begin() + kMaxLines / 2);
    lines.emplace_back(msg.payload.data(), msg.payload.size());
  }
  void flush_() override {}

 private:
  static constexpr size_t kMaxLines = 20000;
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
  std::vector<std::string> out;
  out.swap(S().memory->lines);
  return out;
}
const std::vector<std::string>& Lines() { return S().memory->lines; }
void Clear() { S().memory->lines.clear(); }
void SetEcho(bool toStderr) {
  S().echo->set_level(toStderr ? spdlog::level::trace : spdlog::level::off);
}

}  // namespace arena::Log
