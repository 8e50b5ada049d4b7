#include <gtest/gtest.h>

#include <string>

#include "platform/core/Utf8.h"

namespace arena {
namespace {

TEST(Utf8CheckText, RepairsEveryBrokenByteAndEveryNul) {
  struct Case {
    const char* what;
    std::string in;
    bool clean;
    std::string repaired;
  };
  const std::string bad = "\xEF\xBF\xBD";
  const Case cases[] = {
      {"empty", "", true, ""},
      {"Latin, Chinese, beyond the BMP", "a\xE6\x9D\x8E\xF0\x9F\x98\x80", true, ""},
      {"a NUL, which DecodeAt lets through", std::string("a\0b", 3), false, "a" + bad + "b"},
      {"a lead byte before ASCII", "A\xC3\x28z", false, "A" + bad + "(z"},
      {"overlong", "\xC0\xAF", false, bad + bad},
      {"a surrogate", "\xED\xA0\x80", false, bad + bad + bad},
      {"past U+10FFFF", "\xF4\x90\x80\x80", false, bad + bad + bad + bad},
      {"cut off at the end", "ab\xE6\x9D", false, "ab" + bad + bad},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string repaired = "left over";
    EXPECT_EQ(utf8::CheckText(c.in, repaired), c.clean);
    EXPECT_EQ(repaired, c.repaired);
  }
  char32_t cp = 1;
  EXPECT_EQ(utf8::DecodeAt(std::string_view("\0", 1), 0, cp), 1u) << "only CheckText refuses NUL";
}

}  // namespace
}  // namespace arena
