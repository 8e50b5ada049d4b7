#pragma once
// One line of the run's log file: "2026-12-25 15:35:07.042 [info] text" and a newline,
// the date and time local. Written by hand for the file's one fixed layout: about
// twenty thousand lines a match went through a general pattern formatter before, which
// walked its pattern for every line. The date part is made once per second.
#include <spdlog/common.h>

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

namespace arena::Log {

class LogLine {
 public:
  /// The same layout in spdlog's pattern language: a line made here is byte for byte what
  /// a pattern formatter of this pattern makes.
  static constexpr const char* kPattern = "%Y-%m-%d %H:%M:%S.%e [%l] %v";

  /// Appends the line for `text` at `level`, logged at `when`, to `out`.
  void Append(spdlog::level::level_enum level, spdlog::log_clock::time_point when,
              std::string_view text, std::string& out);

 private:
  std::chrono::seconds second_{0};
  bool dated_ = false;
  char date_[32] = {};  // "YYYY-MM-DD HH:MM:SS." of second_
  size_t dateSize_ = 0;
};

}  // namespace arena::Log
