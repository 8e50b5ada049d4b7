// SDL opened at run time: a library that cannot be had is named and leaves the table as it
// was; the real ones open, and are the very libraries the tests link.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/SdlLib.h"

#if defined(ARENA_SDL_AT_RUN_TIME)
namespace arena {
namespace {

TEST(SdlLib, ALibraryThatCannotBeHadIsNamedAndFillsNothing) {
  struct Case {
    SdlLibNames names;
    std::string why;  // what the reason must contain
  };
  SdlLibNames noSdl, noImage, noTtfCalls;
  noSdl.sdl = "libSDL2-no-such-2.0.so.0";
  noImage.image = "libSDL2_image-no-such-2.0.so.0";
  noTtfCalls.ttf = "libm.so.6";  // opens, but holds none of the calls
  for (const Case& c :
       {Case{noSdl, "libSDL2-no-such-2.0.so.0"}, Case{noImage, "libSDL2_image-no-such-2.0.so.0"},
        Case{noTtfCalls, "libm.so.6 has no TTF_CloseFont"}}) {
    SdlLib lib;
    std::string why;
    EXPECT_FALSE(LoadSdl(c.names, lib, &why)) << c.why;
    EXPECT_NE(why.find(c.why), std::string::npos) << why;
    EXPECT_EQ(lib.SDL_GetError, nullptr) << c.why << ": a half-filled table is never handed out";
  }
}

TEST(SdlLib, TheGamesLibrariesOpenAndAnswer) {
  SdlLib lib;
  std::string why;
  ASSERT_TRUE(LoadSdl({}, lib, &why)) << why;
  EXPECT_EQ(lib.SDL_strcasecmp("Offscreen", "offscreen"), 0);
  EXPECT_TRUE(OpenSdl(&why)) << why;
  EXPECT_EQ(lib.SDL_strcasecmp, &::SDL_strcasecmp)
      << "the very SDL the tests link: one in the process";
}

}  // namespace
}  // namespace arena
#endif
