// The real binary on a machine whose SDL cannot be loaded (a broken file found first on the
// library path): a window is refused in one line, a headless picture is an error, and
// headless play, which draws nothing, goes on as if SDL were there.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "TempFolder.h"

namespace {
using arena::TempFolder;
namespace fs = std::filesystem;

struct Result {
  int exitCode;  // -1 when the process died of a signal
  std::string out, err;
};

std::string Slurp(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class NoSdl : public testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(folder_.path / "lib");
    std::ofstream(folder_.path / "lib" / "libSDL2-2.0.so.0") << "not a library\n";
    std::ofstream(folder_.path / "play.txt") << "frames 30\nget Time.frameCount\n";
  }
  Result Run(const std::string& args) {
    const fs::path& d = folder_.path;
    // No display either: should the refusal not come first, no window opens on anyone's screen.
    const std::string cmd =
        "env -u DISPLAY -u WAYLAND_DISPLAY LD_LIBRARY_PATH=" + (d / "lib").string() + " " +
        ARENA_BINARY + " --data-dir " + (d / "data").string() + " " + args + " >" +
        (d / "out").string() + " 2>" + (d / "err").string();
    const int status = std::system(cmd.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Slurp(d / "out"), Slurp(d / "err")};
  }
  std::string Script() const { return (folder_.path / "play.txt").string(); }
  const TempFolder folder_{"no-sdl"};
};

TEST_F(NoSdl, AWindowIsRefusedInOneLineThatSaysWhyAndHowToPlayHeadless) {
  const Result r = Run("--frames 1");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
  EXPECT_NE(r.err.find("arena: cannot open a window without SDL ("), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("libSDL2-2.0.so.0"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("run with --headless"), std::string::npos) << r.err;
}

TEST_F(NoSdl, HeadlessPlayGoesOnAndOnlyItsPictureFails) {
  const Result play = Run("--headless --seed 3 --script " + Script());
  EXPECT_EQ(play.exitCode, 0) << play.err;
  EXPECT_EQ(play.out, "{\"get\":\"Time.frameCount\",\"value\":30}\n");

  const fs::path shot = folder_.path / "shot.png";
  const Result picture = Run("--headless --frames 1 --screenshot " + shot.string());
  EXPECT_EQ(picture.exitCode, 1) << "an error, not a crash: " << picture.err;
  EXPECT_NE(picture.err.find("libSDL2-2.0.so.0"), std::string::npos) << picture.err;
  EXPECT_FALSE(fs::exists(shot));
}

}  // namespace
