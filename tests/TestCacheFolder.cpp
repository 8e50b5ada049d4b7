// The game keeps what it learns about the machine (the font fontconfig chose) in the user's
// cache folder. Every test process keeps its own in the build tree instead, set before any
// test runs, so a test run leaves the player's home as it was.
#include <cstdlib>

namespace {

const bool kCacheInBuildTree = [] {
  ::setenv("XDG_CACHE_HOME", ARENA_TEST_CACHE, 1);
  return true;
}();

}  // namespace
