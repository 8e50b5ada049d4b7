#include <gtest/gtest.h>

#include "platform/core/Utf16.h"

namespace arena {
namespace {

TEST(Utf16Test, WellFormedTextRoundTripsIncludingCharactersPastTheBmp) {
  struct Case {
    std::string utf8;
    std::u16string utf16;
  };
  const Case cases[] = {
      {"", u""},
      {"Play", u"Play"},
      {"------点击按钮: Play------", u"------点击按钮: Play------"},
      // Past the BMP: a surrogate pair in UTF-16, four bytes in UTF-8 (not the
      // six bytes of JNI's modified UTF-8).
      {"\xF0\x9F\x98\x80", u"\U0001F600"},
      {"a\xF0\xA0\x80\x80z", u"a\U00020000z"},
      {"\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
      {std::string("x\0y", 3), std::u16string(u"x\0y", 3)},
  };
  for (const Case& c : cases) {
    std::u16string wide;
    EXPECT_TRUE(utf16::FromUtf8(c.utf8, wide)) << c.utf8;
    EXPECT_EQ(wide, c.utf16) << c.utf8;
    std::string back;
    EXPECT_TRUE(utf16::ToUtf8(wide, back)) << c.utf8;
    EXPECT_EQ(back, c.utf8);
  }
}

TEST(Utf16Test, BrokenUtf8BecomesReplacementCharactersAndIsReported) {
  struct Case {
    std::string utf8;
    std::u16string utf16;
  };
  const Case cases[] = {
      {"a\xFFz", u"a\uFFFDz"},
      {"\xC0\x80", u"\uFFFD\uFFFD"},                      // overlong NUL (modified UTF-8's form)
      {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},            // an encoded surrogate
      {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // past U+10FFFF
      {"ok\xE4\xB8", u"ok\uFFFD\uFFFD"},                  // cut off
  };
  for (const Case& c : cases) {
    std::u16string wide;
    EXPECT_FALSE(utf16::FromUtf8(c.utf8, wide));
    EXPECT_EQ(wide, c.utf16);
  }
}

TEST(Utf16Test, UnpairedSurrogatesBecomeReplacementCharactersAndAreReported) {
  const std::u16string cases[] = {std::u16string(1, char16_t(0xD83D)) + u"x",
                                  u"x" + std::u16string(1, char16_t(0xDE00)),
                                  std::u16string{char16_t(0xDE00), char16_t(0xD83D)}};
  const std::string expected[] = {"\xEF\xBF\xBDx", "x\xEF\xBF\xBD", "\xEF\xBF\xBD\xEF\xBF\xBD"};
  for (size_t i = 0; i < std::size(cases); ++i) {
    std::string out;
    EXPECT_FALSE(utf16::ToUtf8(cases[i], out));
    EXPECT_EQ(out, expected[i]);
  }
}

}  // namespace
}  // namespace arena
