/*
 * Builds a log line by appending to the caller's string a cached date part, three digits of
 * milliseconds, the level name and the text. The date part lives in the object and is rewritten
 * when the second changes, so two calls on one object must not run at the same time.
 */
#include "platform/core/LogLine.h"

#include <charconv>
#include <ctime>

namespace arena::Log {
namespace {

char* Two(char* at, int n) {
  if (n >= 0 && n < 100) {
    *at++ = static_cast<char>('0' + n / 10);
    *at++ = static_cast<char>('0' + n % 10);
    return at;
  }
  return std::to_chars(at, at + 12, n).ptr;  // never for a real clock; as the formatter does
}

}  // namespace

void LogLine::Append(spdlog::level::level_enum level, spdlog::log_clock::time_point when,
                     std::string_view text, std::string& out) {
  using std::chrono::duration_cast;
  const auto sinceEpoch = when.time_since_epoch();
  const auto second = duration_cast<std::chrono::seconds>(sinceEpoch);
  // dated_ forces the first build: a time in second 0 would otherwise match the initial second_
  // and go out with an empty date.
  if (!dated_ || second != second_) {
    const std::time_t t = spdlog::log_clock::to_time_t(when);
    std::tm local{};
    ::localtime_r(&t, &local);
    char* at = std::to_chars(date_, date_ + 12, local.tm_year + 1900).ptr;
    *at++ = '-';
    at = Two(at, local.tm_mon + 1);
    *at++ = '-';
    at = Two(at, local.tm_mday);
    *at++ = ' ';
    at = Two(at, local.tm_hour);
    *at++ = ':';
    at = Two(at, local.tm_min);
    *at++ = ':';
    at = Two(at, local.tm_sec);
    *at++ = '.';
    dateSize_ = static_cast<size_t>(at - date_);
    second_ = second;
    dated_ = true;
  }
  // Both casts drop the remainder, so 7.042 s gives 7042 - 7000 = 42, which is written below as
  // 042.
  const auto ms = static_cast<unsigned>((duration_cast<std::chrono::milliseconds>(sinceEpoch) -
                                         duration_cast<std::chrono::milliseconds>(second))
                                            .count());
  const spdlog::string_view_t name = spdlog::level::to_string_view(level);
  out.append(date_, dateSize_);
  const char millis[] = {static_cast<char>('0' + ms / 100), static_cast<char>('0' + ms / 10 % 10),
                         static_cast<char>('0' + ms % 10), ' ', '['};
  out.append(millis, sizeof millis);
  out.append(name.data(), name.size());
  out += "] ";
  out.append(text.data(), text.size());
  out += '\n';
}

}  // namespace arena::Log
