// The string tables: both languages hold the same keys with the same blanks, a missing text
// reads English with one line per key, the system's locales pick the language, and keyed
// labels follow a switch while a text set directly stays.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "platform/core/FreshFolder.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/FontCache.h"
#include "platform/ui/Locale.h"
#include "platform/ui/Text.h"

namespace arena {
namespace {

// Reads the game's own tables, not the small ones below. The last argument turns parse exceptions
// off: a missing or malformed file gives a discarded value, which is not an object, so a check of
// is_object() catches it.
nlohmann::json ReadTable(const std::string& language) {
  std::ifstream in(Resources::DefaultRoot() / "Locale" / (language + ".json"));
  return nlohmann::json::parse(in, nullptr, false);
}

// A set, so a translation may reorder or repeat its blanks: "Box {0} of {1}" gives {0} and {1},
// whatever their order.
std::set<std::string> Blanks(const std::string& text) {
  std::set<std::string> out;
  static const std::regex blank(R"(\{[0-9]+\})");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), blank);
       it != std::sregex_iterator(); ++it)
    out.insert(it->str());
  return out;
}

TEST(Locale, BothTablesHoldTheSameKeysWithTheSameBlanks) {
  const nlohmann::json en = ReadTable(Locale::kEnglish);
  ASSERT_TRUE(en.is_object());
  for (const std::string& language : Locale::Languages()) {
    SCOPED_TRACE(language);
    const nlohmann::json t = ReadTable(language);
    ASSERT_TRUE(t.is_object());
    for (auto it = en.begin(); it != en.end(); ++it) {
      // These two asserts guard the lines after them: reading an absent key of a const json is
      // undefined, and get<std::string>() throws on a value that is not a string.
      ASSERT_TRUE(t.contains(it.key())) << it.key() << " is missing";
      ASSERT_TRUE(t[it.key()].is_string()) << it.key();
      EXPECT_FALSE(t[it.key()].get<std::string>().empty()) << it.key();
      EXPECT_EQ(Blanks(t[it.key()].get<std::string>()), Blanks(it.value().get<std::string>()))
          << it.key();
    }
    // The way back: with the loop above it proves the key sets equal, not just that one holds the
    // other.
    for (auto it = t.begin(); it != t.end(); ++it)
      EXPECT_TRUE(en.contains(it.key())) << it.key() << " is not in the English table";
  }
}

TEST(Locale, TheGamesFontDrawsEveryCharacterOfBothTables) {
  std::string all;
  for (const std::string& language : Locale::Languages()) {
    // Named, because items() refers to the json it is called on and a temporary could be gone
    // before the loop body runs.
    const nlohmann::json table = ReadTable(language);
    for (const auto& [key, text] : table.items()) all += text.get<std::string>();
  }
  std::string why;
  EXPECT_TRUE(FindFontCovering(all, &why).has_value()) << why;
}

// Locales are tried in order of preference and ones the game lacks are skipped; if none fits,
// English is the answer. Only the part before the separator counts, in either case and with _ or
// -, and it must match whole: zha does not pass as zh.
TEST(Locale, TheSystemsLocalesPickTheLanguage) {
  struct Case {
    std::vector<std::string> locales;
    const char* expected;
  };
  const Case cases[] = {
      {{}, "en"},
      {{"zh_CN"}, "zh-Hans"},
      {{"zh"}, "zh-Hans"},
      {{"zh_TW"}, "zh-Hans"},  // any Chinese reads Simplified Chinese
      {{"zh-Hant-HK"}, "zh-Hans"},
      {{"ZH-hans"}, "zh-Hans"},
      {{"en_US", "zh_CN"}, "en"},  // the first the game speaks decides
      {{"fr_FR", "zh_CN"}, "zh-Hans"},
      {{"fr_FR", "de"}, "en"},
      {{"ja_JP"}, "en"},
      {{""}, "en"},
      {{"zha"}, "en"},  // Zhuang is not Chinese
  };
  for (const Case& c : cases) {
    std::string all;
    for (const auto& l : c.locales) all += l + ",";
    EXPECT_EQ(Locale::PickLanguage(c.locales), c.expected) << all;
  }
}

/// A scene over a little assets folder of its own: English has three texts, Chinese one.
class SmallTables : public ::testing::Test {
 protected:
  SmallTables() {
    Log::SetEcho(false);
    dir = TestFolderPath("arena-locale-");
    std::filesystem::create_directories(dir / "Locale");
    std::ofstream(dir / "Locale" / "en.json")
        << R"({"Apple": "APPLE", "Box": "Box {0} of {1}", "Cat": "CAT"})";
    std::ofstream(dir / "Locale" / "zh-Hans.json") << R"({"Apple": "苹果"})";
    SceneConfig c;
    c.assetsDir = dir;
    scene = std::make_unique<Scene>(c);
    // Drops whatever the setup logged, so a test's line counts start from zero.
    Log::Clear();
  }
  ~SmallTables() override {
    scene.reset();
    std::filesystem::remove_all(dir);
  }
  Text& NewLabel(const char* name) { return scene->CreateObject(name).AddComponent<Text>(); }

  std::filesystem::path dir;
  std::unique_ptr<Scene> scene;
};

TEST_F(SmallTables, AMissingTextReadsEnglishWithOneLineNamingTheKey) {
  Locale& locale = scene->System<Locale>();
  ASSERT_TRUE(locale.SetLanguage(Locale::kChinese));
  Log::Clear();
  EXPECT_EQ(locale.Format("Apple"), "苹果");
  // Three requests, one line: Box is reported once, which with Cat and Nowhere makes the three
  // lines below. Apple has a Chinese text and adds none.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(locale.Format("Box", {"2", "5"}), "Box 2 of 5");
  EXPECT_EQ(locale.Format("Cat"), "CAT");
  EXPECT_EQ(locale.Format("Nowhere"), "Nowhere");  // in no table: the key itself
  const auto lines = Log::Lines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_NE(lines[0].find("\"Box\""), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("\"Cat\""), std::string::npos) << lines[1];
  EXPECT_NE(lines[2].find("\"Nowhere\""), std::string::npos) << lines[2];
  // English has every key it has: nothing more to say there.
  locale.SetLanguage(Locale::kEnglish);
  Log::Clear();
  // Blanks are filled in one pass: replacing {0} and then {1} would turn the inserted {1} into x
  // and give "Box x of x".
  EXPECT_EQ(locale.Format("Box", {"{1}", "x"}), "Box {1} of x");  // a name is put in as it is
  EXPECT_TRUE(Log::Lines().empty());
}

TEST_F(SmallTables, AnEnglishTextIsRecognisedWithWhatStandsInItsBlanks) {
  Locale& locale = scene->System<Locale>();
  // Chinese is current, yet the match runs against the English table.
  locale.SetLanguage(Locale::kChinese);
  std::vector<std::string> args;
  EXPECT_TRUE(locale.MatchEnglish("Box 2 of 5", "Box", &args));
  EXPECT_EQ(args, (std::vector<std::string>{"2", "5"}));
  EXPECT_TRUE(locale.MatchEnglish("Box (a) of [b]", "Box", &args));
  EXPECT_EQ(args, (std::vector<std::string>{"(a)", "[b]"}));
  // args still holds two values from the call before; a text without blanks must empty it.
  EXPECT_TRUE(locale.MatchEnglish("APPLE", "Apple", &args));
  EXPECT_TRUE(args.empty());
  for (const char* other : {"Box 2 of", "box 2 of 5", "Box 2 to 5", "APPLES", "苹果", ""})
    EXPECT_FALSE(locale.MatchEnglish(other, "Box", nullptr) ||
                 locale.MatchEnglish(other, "Apple", nullptr))
        << other;
  EXPECT_FALSE(locale.MatchEnglish("Nowhere", "Nowhere", nullptr));  // in no table
}

TEST_F(SmallTables, AnUnknownLanguageIsRefusedAndTheTablesStay) {
  Locale& locale = scene->System<Locale>();
  Text& label = NewLabel("txtApple");
  label.SetKey("Apple");
  // SetLanguage wants a table's exact name: zh is refused here although PickLanguage turns it into
  // zh-Hans, and case counts.
  for (const char* bad : {"fr", "", "zh", "EN"}) {
    Log::Clear();
    EXPECT_FALSE(locale.SetLanguage(bad)) << bad;
    EXPECT_EQ(Log::Lines().size(), 1u) << bad;
  }
  EXPECT_EQ(locale.language(), "en");
  EXPECT_EQ(label.text, "APPLE");
}

TEST_F(SmallTables, KeyedLabelsFollowASwitchAndDirectTextsStay) {
  Text& apple = NewLabel("txtApple");
  apple.SetKey("Apple");
  Text& box = NewLabel("txtBox");
  box.SetKey("Box", {"1", "3"});
  Text& score = NewLabel("txtScore");
  score.text = "120";
  Text& overwritten = NewLabel("txtOverwritten");
  overwritten.SetKey("Apple");
  overwritten.text = "Tamberlo";  // code wrote a name over the keyed text
  scene->CreateObject("Hidden").SetActive(false);
  Text& hidden = NewLabel("txtHidden");
  hidden.gameObject().SetActive(false);
  hidden.SetKey("Apple");

  scene->System<Locale>().SetLanguage(Locale::kChinese);
  EXPECT_EQ(apple.text, "苹果");
  // There is no Chinese text for Box, so the label falls back to English, still with the arguments
  // it was given.
  EXPECT_EQ(box.text, "Box 1 of 3");
  EXPECT_EQ(score.text, "120");
  EXPECT_EQ(overwritten.text, "Tamberlo");
  // The overwritten label has lost its key, so the switch back to English leaves it alone too.
  EXPECT_EQ(overwritten.key(), "");
  EXPECT_EQ(hidden.text, "苹果");  // a hidden panel is ready when it opens

  scene->System<Locale>().SetLanguage(Locale::kEnglish);
  EXPECT_EQ(apple.text, "APPLE");
  EXPECT_EQ(hidden.text, "APPLE");
  EXPECT_EQ(overwritten.text, "Tamberlo");
}

TEST(Locale, AMissingOrBrokenTableSaysSoOnceAndShowsEnglish) {
  Log::SetEcho(false);
  const auto dir = TestFolderPath("arena-locale-");
  std::filesystem::create_directories(dir / "Locale");
  std::ofstream(dir / "Locale" / "en.json") << R"({"Apple": "APPLE", "Pear": 7})";
  std::ofstream(dir / "Locale" / "zh-Hans.json") << R"(["not", "a", "table"])";
  {
    // Scoped so that the scene is gone before its folder is removed.
    SceneConfig c;
    c.assetsDir = dir;
    Scene scene(c);
    Locale& locale = scene.System<Locale>();
    locale.SetLanguage(Locale::kChinese);
    // Emptied after the switch, yet the first line names the file: a bad table is reported when a
    // text is asked for. The file is valid JSON but an array, which counts as no table.
    Log::Clear();
    EXPECT_EQ(locale.Format("Apple"), "APPLE");
    EXPECT_EQ(locale.Format("Apple"), "APPLE");
    EXPECT_EQ(locale.Format("Pear"), "Pear");  // a text that is not a string is no text
    const auto lines = Log::Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].find("zh-Hans.json"), std::string::npos) << lines[0];
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace arena
