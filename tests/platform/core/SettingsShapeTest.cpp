// Settings files of any shape and size: whatever stands at the settings path, the game
// starts on defaults with one line, and nothing is read without bound.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "FreshFolder.h"
#include "platform/core/BoundedJson.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"

namespace arena {
namespace {
namespace fs = std::filesystem;

class SettingsShapeTest : public FreshFolderTest {
 protected:
  SettingsShapeTest() : FreshFolderTest("arena-shape-") {}
  int AsideCount() const {
    int n = 0;
    for (auto& e : fs::directory_iterator(dir))
      n += e.path().filename().string().rfind("settings.json.damaged-", 0) == 0;
    return n;
  }
  fs::path file() const { return dir / "settings.json"; }
};

std::string Nested(size_t depth) {
  return "{\"PlayerName\": \"Ana\", \"HeroLevels\": " + std::string(depth, '[') +
         std::string(depth, ']') + "}";
}

TEST_F(SettingsShapeTest, EveryShapeStartsOnDefaultsWithOneLine) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
    bool movedAside;  // damaged files go aside; things that are not files stay untouched
    const char* said;
  };
  const Case cases[] = {
      {"a value nested 100,000 deep", [](const fs::path& p) { std::ofstream(p) << Nested(100000); },
       true, "deeper than 64"},
      {"one byte past 1 MiB",
       [](const fs::path& p) {
         std::ofstream(p) << "{\"PlayerName\": \"" << std::string(1u << 20, 'a') << "\"}";
       },
       true, "more than 1048576"},
      {"50 MB (sparse)",
       [](const fs::path& p) {
         std::ofstream(p) << "{}";
         fs::resize_file(p, 50u << 20);
       },
       true, "more than 1048576"},
      {"a link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, false,
       "a device, not a file"},
      {"a FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, false,
       "a FIFO, not a file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    c.make(file());
    Log::Clear();
    Settings s(dir);
    EXPECT_EQ(s.GetString("PlayerName", "none"), "none");
    ASSERT_EQ(Log::Lines().size(), 1u);
    EXPECT_NE(Log::Lines()[0].find(c.said), std::string::npos) << Log::Lines()[0];
    EXPECT_EQ(AsideCount(), c.movedAside ? 1 : 0);
    if (c.movedAside) {
      EXPECT_FALSE(fs::exists(file()));
      s.SetString("PlayerName", "Bo");
      EXPECT_TRUE(s.Save()) << "a fresh file replaces the damaged one";
      EXPECT_TRUE(s.problem().empty());
    } else {
      EXPECT_TRUE(fs::exists(fs::symlink_status(file())));
      EXPECT_FALSE(s.writable()) << "never replaced by a file of ours";
      EXPECT_FALSE(s.problem().empty()) << "the player is told";
    }
  }
}

TEST_F(SettingsShapeTest, AsDeepAsTheCapReadsAndSaves) {
  std::ofstream(file()) << "{\"Deep\": \"" + std::string(200, '[') + "\", \"Gem\": 4}";
  Settings s(dir);
  EXPECT_EQ(s.GetInt("Gem", 0), 4) << "brackets inside a text are not nesting";
  EXPECT_EQ(bounded_json::Depth(std::string(64, '[') + std::string(64, ']')), 64);
  EXPECT_EQ(bounded_json::Depth(std::string(65, '{')), 65);
  EXPECT_TRUE(bounded_json::Parse(std::string(64, '[') + std::string(64, ']')).is_array());
  EXPECT_TRUE(bounded_json::Parse(std::string(65, '[') + std::string(65, ']')).is_discarded());
}

TEST_F(SettingsShapeTest, AWrongTypedValueIsSaidOnceByName) {
  std::ofstream(file()) << R"({"LevelPlay": "seven", "PlayerName": 3, "Gem": [[[1]]]})";
  Settings s(dir);
  auto mentions = [](const std::string& key) {
    int n = 0;
    for (const auto& l : Log::Lines()) n += l.find("\"" + key + "\"") != std::string::npos;
    return n;
  };
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(s.GetInt("LevelPlay", 1), 1);
    EXPECT_EQ(s.GetString("PlayerName", "P"), "P");
    EXPECT_EQ(s.GetInt("Gem", 0), 0);
  }
  EXPECT_EQ(mentions("LevelPlay"), 1);
  EXPECT_EQ(mentions("PlayerName"), 1);
  EXPECT_EQ(mentions("Gem"), 1);
  for (const auto& l : Log::Lines()) {
    if (l.find("\"Gem\"") != std::string::npos) {
      EXPECT_NE(l.find("an array of 1 items"), std::string::npos) << "kind and size, not a dump";
    }
  }
}

}  // namespace
}  // namespace arena
