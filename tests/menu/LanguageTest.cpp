// One language at a time: the options' language button switches every text at once and is
// kept; the first launch asks the system; in Chinese no English word is left on any screen.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "GameOnFolder.h"
#include "app/GameApp.h"
#include "match/AutoAddEnemy.h"
#include "match/GameControlMap2.h"
#include "match/KillFeed.h"
#include "menu/GameOptions.h"
#include "menu/MenuControl.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Locale.h"
#include "platform/ui/Text.h"
#include "profile/typeEnemy.h"

namespace arena {
namespace {

class Language : public GameOnFolder {
 protected:
  Language() : GameOnFolder("arena-language-", 5, "frames 1\n") {}
  std::string Said(const std::string& path) {
    return Value(path + ".Text.text").get<std::string>();
  }
};

TEST_F(Language, TheButtonOnAShownPauseSwitchesEveryTextAtOnceAndIsKept) {
  Launch();
  EXPECT_EQ(Said("CanvastMenu/btPlayGame/Label"), "PLAY");
  Run("click btPlayGame\nframes 3\nclick MainMenu\nframes 1\n");
  const std::string pause = "CanvasPopup/MainMenuGO/";
  EXPECT_EQ(Said(pause + "txtPaused"), "PAUSED");
  EXPECT_EQ(Said(pause + "Options/btLanguage/Label"), "ENGLISH");

  Run("click " + pause + "Options/btLanguage\n");
  // The frame the tap landed in has already redrawn the texts.
  EXPECT_EQ(Said(pause + "txtPaused"), "已暂停");
  EXPECT_EQ(Said(pause + "Continue/Label"), "继续");
  EXPECT_EQ(Said(pause + "btHome/Label"), "主菜单");
  EXPECT_EQ(Said(pause + "Options/btSound/Label"), "音效：开");
  EXPECT_EQ(Said(pause + "Options/btLanguage/Label"), "中文");
  // Hidden screens too: the menu behind the match and the fail panel.
  EXPECT_EQ(Said("CanvastMenu/btPlayGame/Label"), "开始");
  EXPECT_EQ(Said("CanvastMenu/txtLevel"), "等级 1");
  EXPECT_EQ(Said("CanvasPopup/PanelFail/txtFail"), "你输了");
  EXPECT_EQ(Said("CanvastMenu/Options/btLanguage/Label"), "中文");
  EXPECT_EQ(scene->settings.GetString(GameOptions::kKeyLanguage, ""), "zh-Hans");

  // A toggle changed later keeps its own state in the new language.
  Run("click " + pause + "Options/btSound\n");
  EXPECT_EQ(Said(pause + "Options/btSound/Label"), "音效：关");

  Launch();
  EXPECT_EQ(Said("CanvastMenu/btPlayGame/Label"), "开始");
  EXPECT_EQ(Said("CanvastMenu/Options/btSound/Label"), "音效：关");
  EXPECT_EQ(Said("Placeholder"), "输入你的名字");
  Run("click CanvastMenu/Options/btLanguage\n");
  EXPECT_EQ(Said("CanvastMenu/btPlayGame/Label"), "PLAY");
  EXPECT_EQ(Said("Placeholder"), "Enter Your Name");
  EXPECT_EQ(Said("CanvastMenu/Options/btSound/Label"), "SOUND OFF");
}

TEST_F(Language, TheFirstLaunchAsksTheSystemAndAKeptChoiceOrTheRunsLanguageWins) {
  struct Case {
    std::vector<std::string> system;
    std::string kept;  // OptionLanguage; empty: never chosen
    std::string run;   // --lang
    const char* play;
  };
  const Case cases[] = {
      {{}, "", "", "PLAY"},
      {{"zh_CN"}, "", "", "开始"},
      {{"de_DE", "zh_TW"}, "", "", "开始"},
      {{"en_GB", "zh_CN"}, "", "", "PLAY"},
      {{"zh_CN"}, "en", "", "PLAY"},
      {{}, "zh-Hans", "", "开始"},
      {{}, "klingon", "", "PLAY"},  // a damaged choice asks the system again
      {{"zh_CN"}, "klingon", "", "开始"},
      {{"zh_CN"}, "zh-Hans", "en", "PLAY"},
      {{}, "", "zh-Hans", "开始"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kept '" << c.kept << "' run '" << c.run << "'");
    Scene s;
    if (!c.kept.empty()) s.settings.SetString(GameOptions::kKeyLanguage, c.kept);
    s.System<Locale>().systemLocales = c.system;
    s.System<Locale>().runLanguage = c.run;
    BuildGameScene(s);
    s.Tick(1.f / 60);
    EXPECT_EQ(s.Find("CanvastMenu/btPlayGame/Label")->GetComponent<Text>()->text, c.play);
    // Only the player's own choice is written down.
    EXPECT_EQ(s.settings.GetString(GameOptions::kKeyLanguage, ""), c.kept);
  }
}

TEST(LanguageApp, AHeadlessRunHearsNothingFromTheSystem) {
  Log::SetEcho(false);
  for (const char* lang : {"", "zh-Hans"}) {
    Scene s;
    AppOptions o;
    o.headless = true;
    o.lang = lang;
    ChooseLanguageFrom(s, o);
    EXPECT_TRUE(s.System<Locale>().systemLocales.empty());
    EXPECT_EQ(s.System<Locale>().runLanguage, lang);
  }
}

TEST(LanguageNotice, TheSaveNoticeReadsWholeInChinese) {
  Log::SetEcho(false);
  const auto dir = TestFolderPath("arena-language-notice-");
  struct Case {
    const char* name;
    std::function<int(const std::filesystem::path&)> make;  // a descriptor to close after
    const char* said;
  };
  const Case cases[] = {
      {"a FIFO for the file",
       [](const std::filesystem::path& d) { return ::mkfifo((d / "settings.json").c_str(), 0600); },
       "无法保存进度：设置文件不是普通文件"},
      {"a second game on the folder",
       [](const std::filesystem::path& d) {
         const int fd = ::open((d / "settings.lock").c_str(), O_RDWR | O_CREAT, 0600);
         ::flock(fd, LOCK_EX);
         return fd;
       },
       "无法保存进度：另一个游戏正在使用同一个数据文件夹"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const int held = c.make(dir);
    {
      SceneConfig config;
      config.dataDir = dir;
      Scene s(config);
      s.System<Locale>().runLanguage = Locale::kChinese;
      BuildGameScene(s);
      for (int i = 0; i < 2; ++i) s.Tick(1.f / 60);
      GameObject* notice = s.Find("txtNotice");
      ASSERT_NE(notice, nullptr);
      EXPECT_TRUE(notice->activeSelf());
      EXPECT_EQ(notice->GetComponent<Text>()->text, c.said);
      // Switched while it shows, it follows.
      s.System<Locale>().SetLanguage(Locale::kEnglish);
      EXPECT_EQ(notice->GetComponent<Text>()->text.rfind("Progress can't be saved: ", 0), 0u);
    }
    if (held > 0) ::close(held);
  }
  std::filesystem::remove_all(dir);
}

/// Strips the names that stay in every language; what is left must hold no Latin letter.
bool ReadsChinese(std::string text) {
  std::vector<std::string> names = {"Tamberlo", "Player", "X"};
  for (auto n : kTypeEnemyNames) names.emplace_back(n);
  for (const std::string& n : names)
    for (size_t at = text.find(n); at != std::string::npos; at = text.find(n))
      text.erase(at, n.size());
  for (char c : text)
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return false;
  return true;
}

TEST(LanguageScreens, InChineseNoScreenShowsAnEnglishWord) {
  Log::SetEcho(false);
  Scene scene;
  scene.System<Locale>().runLanguage = Locale::kChinese;
  BuildGameScene(scene);
  scene.Tick(1.f / 60);
  // Every screen and panel at once, as the layout check shows them.
  for (const char* panel :
       {"PanelShop", "PanelVideos", "PanelFail", "MainMenuGO", "agePanel", "PanelPrivacy"})
    if (GameObject* p = scene.Find(panel)) p->SetActive(true);
  AutoAddEnemy::Instance->CanvastControl->SetActive(true);
  // A knock-out by the player: the feed's line and the pop over the victim.
  ASSERT_NE(KillFeed::Instance, nullptr);
  KillFeed::Instance->Report("Tamberlo", "电脑1", true, false, {0, 0, -1});
  scene.Tick(1.f / 60);
  int seen = 0;
  for (const auto& o : scene.objects()) {
    auto* t = o->GetComponent<Text>();
    if (!t || !t->Drawn() || t->text.empty()) continue;
    // Key captions name the keys and pad buttons as they are printed on them.
    if (o->name == "txtKey") continue;
    ++seen;
    std::string path = o->name;
    for (Transform* p = o->transform().parent(); p; p = p->parent())
      path = p->gameObject().name + "/" + path;
    EXPECT_TRUE(ReadsChinese(t->text))
        << path << " reads \"" << t->text
        << "\": give the text a key in assets/Locale/*.json (kit::Key, Text::SetKey)";
  }
  EXPECT_GT(seen, 30);
}

}  // namespace
}  // namespace arena
