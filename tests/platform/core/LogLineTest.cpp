/*
 * Compares the hand-made log line with what spdlog's own pattern formatter produces from the same
 * pattern, level, time and text, and checks how control bytes in outside text are escaped. The
 * line comparison runs in a fixed time zone that is put back afterwards, so the result does not
 * depend on the machine's settings.
 */
#include <gtest/gtest.h>
#include <spdlog/details/log_msg.h>
#include <spdlog/pattern_formatter.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/LogFile.h"
#include "platform/core/LogLine.h"

namespace arena {
namespace {

using Clock = spdlog::log_clock;
using std::chrono::milliseconds;

/// Runs the test in another time zone and gives the old one back after.
class ZoneFor {
 public:
  explicit ZoneFor(const char* zone) {
    // Copied into a string at once, since the setenv below may invalidate the pointer that getenv
    // returned.
    if (const char* old = std::getenv("TZ")) old_ = old;
    ::setenv("TZ", zone, 1);
    ::tzset();
  }
  ~ZoneFor() {
    if (old_)
      ::setenv("TZ", old_->c_str(), 1);
    else
      ::unsetenv("TZ");
    ::tzset();
  }

 private:
  // Empty when TZ was not set at all, which differs from TZ set to an empty string; the destructor
  // then removes the variable instead of setting it.
  std::optional<std::string> old_;
};

TEST(LogLineTest, EachLineIsWhatThePatternFormatterMakesOfIt) {
  // A zone away from UTC, so a date taken in the wrong zone shows.
  const ZoneFor zone("Asia/Shanghai");
  // In UTC this is 15:34:59, eight hours behind the zone above.
  const Clock::time_point t0 = Clock::from_time_t(1798212899);  // 23:34:59 there, on 25 December
  const struct {
    milliseconds at;
    spdlog::level::level_enum level;
    const char* text;
  } lines[] = {
      {milliseconds(0), spdlog::level::info, "Set Animation:3"},
      {milliseconds(7), spdlog::level::info, "-12 Health:88/100:0.88"},  // the same second
      {milliseconds(999), spdlog::level::warn, "the last millisecond of a second"},
      {milliseconds(1000), spdlog::level::info, "the next second"},
      {milliseconds(1042), spdlog::level::err, ""},
      {milliseconds(999), spdlog::level::info, "back a second (another thread's clock)"},
      {milliseconds(25 * 60 * 1000 + 61), spdlog::level::info, "past midnight: a new day"},
      {milliseconds(25 * 60 * 1000 + 62), spdlog::level::info,
       "更多游戏 \xE2\x80\xA6 repeated 9,999 times"},
      {milliseconds(31LL * 24 * 3600 * 1000 * 2), spdlog::level::critical, "a new year, %v {} %Y"},
  };
  spdlog::pattern_formatter reference(Log::LogLine::kPattern);
  // One object makes all the lines in turn, so anything it keeps from an earlier second must still
  // give the right text when the time moves on or steps back.
  Log::LogLine line;
  std::string made;
  for (const auto& l : lines) {
    SCOPED_TRACE(l.text);
    spdlog::details::log_msg msg("arena", l.level, spdlog::string_view_t(l.text));
    msg.time = t0 + l.at;
    spdlog::memory_buf_t expected;
    reference.format(msg, expected);
    // Append adds to the string it is given, so the previous line has to be cleared first.
    made.clear();
    line.Append(l.level, msg.time, l.text, made);
    EXPECT_EQ(made, std::string(expected.data(), expected.size()));
  }
}

// A newline byte becomes a backslash and an n, and the escape byte 0x1b becomes the four
// characters \x1b. Multi-byte UTF-8 text and backslashes already there pass through unchanged.
TEST(LogLineTest, OutsideTextIsEscapedByteForByteWhereverItsControlBytesFall) {
  const struct {
    std::string_view text, shown;
  } cases[] = {
      {"", ""},
      {"Set Anim Run !", "Set Anim Run !"},
      {"\n", "\\n"},
      {"two\nlines", "two\\nlines"},
      {"\tat the start and the end\r", "\\tat the start and the end\\r"},
      {std::string_view("\0\x01\x1f\x7f", 4), "\\x00\\x01\\x1f\\x7f"},
      {"更多游戏\x1b[2J …", "更多游戏\\x1b[2J …"},
      {"a backslash stays: \\n", "a backslash stays: \\n"},
  };
  // Starts filled and is never cleared between cases, so Escape must replace the old content, even
  // when the text is empty.
  std::string out = "left from the last line";
  for (const auto& c : cases) {
    Log::LineFilter::Escape(c.text, out);
    EXPECT_EQ(out, c.shown);
  }
}

}  // namespace
}  // namespace arena
