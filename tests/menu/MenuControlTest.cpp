/*
 * Types and taps through the main menu of the real game scene and checks both what the widgets
 * show and what the settings keep. The fixture builds the scene once per test, then feeds it lines
 * of script; the runner's replies land in one string stream that is emptied before each script.
 * Taps and typing go in as script, while the random skin and the test grant are called on the menu
 * directly.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "app/ScenarioRunner.h"
#include "menu/MenuControl.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "profile/KeySave.h"
#include "scene/GameScene.h"

namespace arena {
namespace {

// The main menu of the real scene, typed into and tapped through the script runner.
class MenuControlTest : public ::testing::Test {
 protected:
  MenuControlTest() : runner(scene, out) {
    Log::SetEcho(false);
    BuildGameScene(scene);
  }
  // The stream is emptied first, so the parse sees the one JSON reply to this query and nothing
  // left from an earlier script.
  nlohmann::json Value(const std::string& query) {
    out.str("");
    std::istringstream in(query);
    runner.RunStream(in, false);
    return nlohmann::json::parse(out.str())["value"];
  }
  void Run(const std::string& script) {
    out.str("");
    std::istringstream in(script);
    runner.RunStream(in, false);
    EXPECT_EQ(runner.errors(), 0) << out.str();
  }

  // The runner works on the scene and the stream, so both stand above it: members are built in
  // this order and destroyed in reverse.
  Scene scene;
  std::ostringstream out;
  ScenarioRunner runner;
};

TEST_F(MenuControlTest, AFreshStoreShowsTheHintAndTheFirstSkin) {
  Run("frames 1");
  EXPECT_EQ(Value("get CanvastMenu/inputName/Placeholder.Text.text"), "Enter Your Name");
  EXPECT_EQ(Value("get imFace.Image.sprite"), "BatMan");
  EXPECT_EQ(Value("get imKnifeLeft.Image.sprite"), "Knife1");
  EXPECT_EQ(Value("get imKnifeRight.Image.sprite"), "Knife1");
}

TEST_F(MenuControlTest, NamesShorterThanThreeAreReplacedAndNotStored) {
  // Two characters but six bytes in UTF-8: the limit of three counts characters, so this name is
  // still too short.
  Run("frames 1\nclick inputName\ntext 小明\nkey enter\nframes 1");
  EXPECT_EQ(Value("get inputName.InputField.text"), "Tamberlo");
  EXPECT_FALSE(scene.settings.HasKey(KeySave::PlayerName));
  // Eight backspaces clear the eight letters of "Tamberlo" before the new name is typed.
  Run("click inputName\nkey backspace\nkey backspace\nkey backspace\nkey backspace\nkey backspace"
      "\nkey backspace\nkey backspace\nkey backspace\ntext 小明明\nkey enter\nframes 1");
  EXPECT_EQ(scene.settings.GetString(KeySave::PlayerName, ""), "小明明") << "three is enough";
}

TEST_F(MenuControlTest, ARandomSkinIsStoredAndWornByTheFighter) {
  Run("frames 1");
  MenuControl::Instance->GetRandomSprite();
  // The default of -1 makes a key that was never written fail the range checks below.
  int face = scene.settings.GetInt(KeySave::idSpriteFace, -1);
  int knife = scene.settings.GetInt(KeySave::idSpriteKnife, -1);
  EXPECT_GE(face, 0);
  EXPECT_LT(face, 6);
  EXPECT_GE(knife, 0);
  EXPECT_EQ(Value("get imFace.Image.sprite"),
            Value("get Player/Container/Body.SpriteRenderer.sprite"))
      << "the menu and the fighter wear the same face";
}

TEST_F(MenuControlTest, TestGrantSetsAbsoluteBalancesAndTheRewardPanelCloses) {
  Run("frames 1");
  // Granted twice on purpose: a grant that added up would leave 20000 and 10000.
  MenuControl::Instance->AddGoldGemTesst();
  MenuControl::Instance->AddGoldGemTesst();
  EXPECT_EQ(scene.settings.GetInt(KeySave::Gold, 0), 10000);
  EXPECT_EQ(scene.settings.GetInt(KeySave::Gem, 0), 5000);
  Run("click ClickShowPanelVIdeos");
  EXPECT_EQ(Value("get PanelVideos.GameObject.active"), true);
  Run("click ClickShowRewardADS");
  EXPECT_EQ(Value("get PanelVideos.GameObject.active"), false) << "even with no ad shown";
}

}  // namespace
}  // namespace arena
