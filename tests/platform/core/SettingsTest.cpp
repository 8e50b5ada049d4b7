#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Log.h"
#include "platform/core/Settings.h"

namespace arena {
namespace {
namespace fs = std::filesystem;

ino_t Ino(const fs::path& p) {
  struct stat st {};
  return ::stat(p.c_str(), &st) == 0 ? st.st_ino : 0;
}

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("arena-settings-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    Log::SetEcho(false);
    Log::Clear();
  }
  void TearDown() override {
    std::error_code ec;
    fs::permissions(dir, fs::perms::owner_all, ec);
    fs::remove_all(dir);
  }
  fs::path dir;
};

TEST_F(SettingsTest, ValuesSurviveASaveAndAReload) {
  {
    Settings s(dir);
    s.SetInt("LevelPlay", 4);
    s.SetString("PlayerName", "小明 \"Tam\" \\ ok");
    ASSERT_TRUE(s.Save());
  }
  Settings again(dir);
  EXPECT_EQ(again.GetInt("LevelPlay", 1), 4);
  EXPECT_EQ(again.GetString("PlayerName", ""), "小明 \"Tam\" \\ ok");
  EXPECT_EQ(again.GetInt("Missing", 7), 7) << "an absent key gives the caller's default";
  EXPECT_EQ(again.GetInt("PlayerName", 3), 3) << "a key of another type reads as absent";
}

TEST_F(SettingsTest, WritesInMemoryReachTheFileOnlyOnSave) {
  Settings s(dir);
  s.SetInt("Gem", 5);
  EXPECT_EQ(Settings(dir).GetInt("Gem", 0), 0);
  s.Save();
  EXPECT_EQ(Settings(dir).GetInt("Gem", 0), 5);
}

TEST_F(SettingsTest, ASaveThatChangesNothingWritesNothingAndAChangeIsOnDiskAtOnce) {
  // A save writes a new file and renames it over the old one: a new inode is a write.
  auto inode = [&] { return Ino(dir / "settings.json"); };
  Settings s(dir);
  s.SetInt("Gold", 10);
  ASSERT_TRUE(s.Save());
  const ino_t first = inode();
  EXPECT_TRUE(s.Save());
  s.SetInt("Gold", 10);
  EXPECT_TRUE(s.Save());
  EXPECT_EQ(inode(), first) << "nothing changed, nothing written";

  s.SetInt("Gold", 11);
  ASSERT_TRUE(s.Save());
  EXPECT_NE(inode(), first);
  EXPECT_EQ(Settings(dir).GetInt("Gold", 0), 11) << "a change reaches the file at once";

  // What the store last wrote is not trusted: the file itself is compared.
  for (const char* behind : {"", "{\"Gold\": 12}\n"}) {
    if (*behind)
      std::ofstream(dir / "settings.json") << behind;
    else
      fs::remove(dir / "settings.json");
    ASSERT_TRUE(s.Save()) << behind;
    EXPECT_EQ(Settings(dir).GetInt("Gold", 0), 11) << "changed behind the store: " << behind;
  }
}

TEST_F(SettingsTest, AFailedSaveLeavesThePreviousFileWhole) {
  Settings s(dir);
  s.SetInt("LevelPlay", 2);
  ASSERT_TRUE(s.Save());
  // A crash mid-save leaves at worst a stray temporary file; the store ignores it.
  std::ofstream(dir / "settings.json.tmp") << "{\"LevelPlay\": 9";
  EXPECT_EQ(Settings(dir).GetInt("LevelPlay", 1), 2);

  if (::geteuid() != 0) {  // root writes through permissions
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    s.SetInt("LevelPlay", 3);
    EXPECT_FALSE(s.Save());
    fs::permissions(dir, fs::perms::owner_all);
    EXPECT_EQ(Settings(dir).GetInt("LevelPlay", 1), 2);
  }
}

TEST_F(SettingsTest, ADamagedFileIsSetAsideAndPlayStartsFromDefaults) {
  for (const char* bad :
       {"{\"LevelPlay\": 3", "[1,2]", "{\"LevelPlay\": 3.5}", "\xff\xfe garbage"}) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "settings.json") << bad;
    Log::Clear();
    Settings s(dir);
    EXPECT_EQ(s.GetInt("LevelPlay", 1), 1) << bad;
    int damaged = 0;
    for (auto& e : fs::directory_iterator(dir))
      damaged += e.path().filename().string().rfind("settings.json.damaged-", 0) == 0;
    EXPECT_EQ(damaged, 1) << "the damaged file is kept aside for a look: " << bad;
    EXPECT_EQ(Log::Lines().size(), 1u) << bad;
    s.SetInt("LevelPlay", 2);
    EXPECT_TRUE(s.Save());
    EXPECT_EQ(Settings(dir).GetInt("LevelPlay", 1), 2);
  }
}

TEST_F(SettingsTest, DeleteAllEmptiesTheStore) {
  Settings s(dir);
  s.SetInt("Gold", 10000);
  s.SetString("InforQuest", "{}");
  s.Save();
  s.DeleteAll();
  s.Save();
  Settings again(dir);
  EXPECT_FALSE(again.HasKey("Gold"));
  EXPECT_EQ(again.GetString("InforQuest", "null"), "null");
}

}  // namespace
}  // namespace arena
