// fontconfig opened at run time: a library that cannot be had is named, the real one answers.
#include <gtest/gtest.h>

#include <string>

#include "platform/render/FontconfigLib.h"

namespace arena {
namespace {

// The two cases fail at different stages: the first name cannot be opened at all, while libm opens
// but lacks fontconfig's functions. Either way LoadFontconfig returns false, says why, and leaves
// FcInit null.
TEST(FontconfigLib, ALibraryThatCannotBeHadIsNamedAndFillsNothing) {
  struct Case {
    const char* name;
    const char* why;
  };
  for (const Case& c : {Case{"libfontconfig-no-such.so.1", "libfontconfig-no-such.so.1"},
                        Case{"libm.so.6", "libm.so.6 has no FcCharSetAddChar"}}) {
    FontconfigLib fc;
    std::string why;
    EXPECT_FALSE(LoadFontconfig(c.name, fc, &why)) << c.name;
    EXPECT_NE(why.find(c.why), std::string::npos) << why;
    EXPECT_EQ(fc.FcInit, nullptr) << c.name;
  }
}

TEST(FontconfigLib, TheSystemsLibraryStartsAndFinds) {
  std::string why;
  const FontconfigLib* fc = Fontconfig(&why);
  ASSERT_NE(fc, nullptr) << why;
  ASSERT_TRUE(fc->FcInit());
  FcPattern* pat = fc->FcPatternCreate();
  // Both substitutions must run before FcFontMatch, which expects a pattern already completed with
  // the configured and default values.
  fc->FcConfigSubstitute(nullptr, pat, FcMatchPattern);
  fc->FcDefaultSubstitute(pat);
  FcResult result = FcResultNoMatch;
  FcPattern* best = fc->FcFontMatch(nullptr, pat, &result);
  EXPECT_NE(best, nullptr) << "some font is installed";
  // The match is a pattern of its own, so it is destroyed separately from `pat`, and both go
  // before FcFini.
  if (best) fc->FcPatternDestroy(best);
  fc->FcPatternDestroy(pat);
  fc->FcFini();
}

}  // namespace
}  // namespace arena
