// The screenshot recorder: a shot every half second of play, named by frame, never
// replacing an earlier picture.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "menu/ShotRecorder.h"
#include "platform/core/FreshFolder.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace arena {
namespace {

namespace fs = std::filesystem;

struct RecorderScene {
  explicit RecorderScene(const fs::path& data) : scene(Config(data)) {
    recorder = &scene.CreateObject("ShotRecorder").AddComponent<ShotRecorder>();
    scene.AwakePending();
  }
  static SceneConfig Config(const fs::path& data) {
    SceneConfig c;
    c.dataDir = data;
    return c;
  }
  Scene scene;
  ShotRecorder* recorder;
};

std::set<std::string> Files(const fs::path& folder) {
  std::set<std::string> names;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(folder, ec)) names.insert(e.path().filename());
  return names;
}

class ShotRecorderTest : public ::testing::Test {
 protected:
  ShotRecorderTest() {
    Log::SetEcho(false);
    Log::Clear();
    data = TestFolderPath("arena-shots-");
    fs::remove_all(data);
  }
  ~ShotRecorderTest() override { fs::remove_all(data); }
  fs::path data;
};

TEST(ShotRecorderNames, FramesHaveAtLeastFourDigits) {
  EXPECT_EQ(ShotRecorder::ShotName("F", 37), "F/0037 shot.png");
  EXPECT_EQ(ShotRecorder::ShotName("F", 0), "F/0000 shot.png");
  EXPECT_EQ(ShotRecorder::ShotName("F", 12345), "F/12345 shot.png");
}

TEST_F(ShotRecorderTest, OffItWritesNothingAndCountsNoTime) {
  RecorderScene r(data);
  for (int i = 0; i < 20; ++i) r.scene.Tick(0.2f);
  EXPECT_EQ(r.recorder->timecheck(), 0.f);
  EXPECT_FALSE(fs::exists(data / "ScreenshotFolder")) << "no empty folder while it is off";
}

TEST_F(ShotRecorderTest, AShotEveryHalfSecondAndASecondRunKeepsTheFirst) {
  std::set<std::string> first;
  for (int run = 0; run < 2; ++run) {
    RecorderScene r(data);
    r.recorder->snap = true;
    r.scene.Tick(0.2f);
    r.scene.Tick(0.2f);
    EXPECT_TRUE(Files(data / "ScreenshotFolder").size() == first.size()) << "0.4 s: none yet";
    r.scene.Tick(0.2f);
    for (int i = 0; i < 3; ++i) r.scene.Tick(0.2f);
    auto now = Files(data / "ScreenshotFolder");
    if (run == 0) {
      // Captured on frames 3 and 6; the frame count starts at 1 on the first frame.
      EXPECT_EQ(now,
                (std::set<std::string>{
                    fs::path(ShotRecorder::ShotName("", r.scene.time.frameCount - 3)).filename(),
                    fs::path(ShotRecorder::ShotName("", r.scene.time.frameCount)).filename()}));
      first = now;
      for (const auto& f : first) EXPECT_GT(fs::file_size(data / "ScreenshotFolder" / f), 1000u);
    } else {
      EXPECT_EQ(now.size(), 4u) << "the second run adds its own";
      for (const auto& f : first) EXPECT_TRUE(now.count(f)) << f;
    }
  }
}

TEST_F(ShotRecorderTest, TimeStandsStillWhilePaused) {
  RecorderScene r(data);
  r.recorder->snap = true;
  r.scene.time.timeScale = 0;
  for (int i = 0; i < 30; ++i) r.scene.Tick(0.2f);
  EXPECT_TRUE(Files(data / "ScreenshotFolder").empty());
}

TEST_F(ShotRecorderTest, AFolderThatCannotBeMadeSwitchesRecordingOffWithOneLine) {
  fs::create_directories(data);
  std::ofstream(data / "blocker") << "a file where the folder should go";
  RecorderScene r(data);
  r.recorder->folder = "blocker/shots";
  r.recorder->snap = true;
  for (int i = 0; i < 10; ++i) r.scene.Tick(0.2f);
  EXPECT_FALSE(r.recorder->snap);
  int lines = 0;
  for (const auto& l : Log::Lines()) lines += l.rfind("ShotRecorder: cannot make", 0) == 0;
  EXPECT_EQ(lines, 1);
}

TEST_F(ShotRecorderTest, RelativeFoldersLiveUnderTheDataFolder) {
  RecorderScene r(data);
  EXPECT_EQ(fs::path(r.recorder->ResolvedFolder()), data / "ScreenshotFolder");
  r.recorder->folder = (data / "elsewhere").string();
  EXPECT_EQ(fs::path(r.recorder->ResolvedFolder()), data / "elsewhere");
}

}  // namespace
}  // namespace arena
