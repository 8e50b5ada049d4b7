// The phone's first start copies the assets out of the APK by the index the build writes;
// here the same index script and the same copy run on the game's real assets, and the copy
// serves a whole game scene.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/core/AssetUnpack.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "scene/GameScene.h"

namespace arena {
namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class AssetUnpackTest : public ::testing::Test {
 protected:
  // Builds the index by running the real CMake script over a private copy of the game's assets.
  // The copy matters because the tests below rewrite or delete the index in the source, and the
  // shipped assets must not change. The process id in the folder name keeps test processes running
  // at once apart, and leftovers under that name go first.
  void SetUp() override {
    Log::SetEcho(false);
    root = fs::temp_directory_path() / ("arena-unpack-" + std::to_string(::getpid()));
    fs::remove_all(root);
    source = root / "apk";
    dest = root / "storage";
    fs::create_directories(root);
    fs::copy(Resources::DefaultRoot(), source, fs::copy_options::recursive);
    const std::string cmd = std::string(ARENA_CMAKE) + " -DASSETS=" + source.string() +
                            " -DOUT=" + (source / kAssetIndexName).string() + " -DSTAMP=1 -P " +
                            ARENA_SOURCE_DIR "/cmake/AssetIndex.cmake";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  }
  void TearDown() override { fs::remove_all(root); }
  bool Unpack(std::string* why = nullptr) { return UnpackAssets(source.string() + "/", dest, why); }

  fs::path root, source, dest;
};

TEST_F(AssetUnpackTest, TheCopyHoldsEveryAssetAndServesTheGame) {
  std::string why;
  ASSERT_TRUE(Unpack(&why)) << why;
  int files = 0;
  for (const auto& e : fs::recursive_directory_iterator(Resources::DefaultRoot())) {
    if (!e.is_regular_file()) continue;
    const fs::path rel = fs::relative(e.path(), Resources::DefaultRoot());
    EXPECT_EQ(Read(dest / rel), Read(e.path())) << rel;
    ++files;
  }
  // Guards the loop above, which would pass without comparing anything if the asset folder were
  // nearly empty.
  EXPECT_GT(files, 50);
  SceneConfig config;
  // The scene reads from the unpacked copy, so the sprites and the button below are found only if
  // the copy works as an asset root.
  config.assetsDir = dest;
  Scene scene(config);
  BuildGameScene(scene);
  scene.Tick(1.f / 60);
  EXPECT_FALSE(scene.resources.LoadAllSprites("Image/Food").empty());
  EXPECT_NE(scene.Find("btPlayGame"), nullptr);
}

TEST_F(AssetUnpackTest, TheSameBuildCopiesOnceAndANewOneCopiesAgain) {
  ASSERT_TRUE(Unpack());
  const fs::path tuning = dest / "Tuning" / "Scene.json";
  // The temporary stream closes at the end of the statement, so the edit is on disk before the
  // next unpack looks.
  std::ofstream(tuning) << "{}";  // changed in storage: the same build does not copy again
  ASSERT_TRUE(Unpack());
  EXPECT_EQ(Read(tuning), "{}");
  const std::string index = Read(source / kAssetIndexName);
  // Only the first line changes, and every file entry after it is kept. The index was read into
  // memory beforehand, because opening the stream empties the file.
  std::ofstream(source / kAssetIndexName) << "# arena assets 2\n"
                                          << index.substr(index.find('\n') + 1);
  ASSERT_TRUE(Unpack());
  EXPECT_EQ(Read(tuning), Read(source / "Tuning" / "Scene.json")) << "a new build copies again";
}

TEST_F(AssetUnpackTest, ABadIndexOrAMissingFileLeavesTheCopyUnfinished) {
  // Each case appends one faulty line to a good index, so all the entries before it are valid and
  // the failure comes from that line alone.
  const std::string good = Read(source / kAssetIndexName);
  const std::string bad[] = {
      good + "12 ../outside.txt\n",        good + "12 /etc/passwd\n", good + "nonsense\n",
      good + "5 Tuning/NoSuchFile.json\n",
      good + "1 Tuning/Scene.json\n",  // not the size the index says
  };
  for (const auto& index : bad) {
    std::ofstream(source / kAssetIndexName) << index;
    std::string why;
    EXPECT_FALSE(Unpack(&why)) << index.substr(good.size());
    EXPECT_FALSE(why.empty());
    EXPECT_FALSE(fs::exists(dest / kAssetIndexName)) << "the next start tries again";
  }
  // From root/storage, the entry "../outside.txt" would land here, in the parent of the
  // destination.
  EXPECT_FALSE(fs::exists(root / "outside.txt"));
  fs::remove(source / kAssetIndexName);
  EXPECT_FALSE(Unpack());
}

}  // namespace
}  // namespace arena
