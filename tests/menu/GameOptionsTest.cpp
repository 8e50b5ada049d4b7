// The player's options: saved under their own keys, damaged values read as defaults, every
// copy of the controls shows the same state, and the music follows the screen.
#include <gtest/gtest.h>

#include "match/MusicControl.h"
#include "menu/GameOptions.h"
#include "menu/MenuControl.h"
#include "platform/audio/AudioMix.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/FramePacing.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiInput.h"
#include "scene/GameScene.h"

namespace arena {
namespace {

struct Game {
  explicit Game(const std::function<void(Settings&)>& stored = {}) {
    Log::SetEcho(false);
    if (stored) stored(scene.settings);
    BuildGameScene(scene);
    scene.Tick(1.f / 60);
    options = GameOptions::Instance;
    music = scene.Find("MusicControl")->GetComponent<MusicControl>();
  }
  std::string Caption(const char* path) {
    GameObject* b = scene.Find(path);
    return b ? b->transform().children().front()->gameObject().GetComponent<Text>()->text : "?";
  }
  void Click(const char* path) {
    ASSERT_TRUE(scene.System<UiInput>().ClickAt(*scene.Find(path))) << path;
    scene.Tick(1.f / 60);
  }
  Scene scene;
  GameOptions* options = nullptr;
  MusicControl* music = nullptr;
};

TEST(GameOptions, DamagedOrStrangeStoredValuesReadAsTheDefaults) {
  struct Case {
    const char* key;
    std::function<void(Settings&, const char*)> store;
    int GameOptions::*field;
    int expected;
  };
  auto str = [](Settings& s, const char* k) { s.SetString(k, "loud"); };
  auto big = [](Settings& s, const char* k) { s.SetInt(k, 7000); };
  auto neg = [](Settings& s, const char* k) { s.SetInt(k, -1); };
  auto off = [](Settings& s, const char* k) { s.SetInt(k, 0); };
  auto thirty = [](Settings& s, const char* k) { s.SetInt(k, 30); };
  const Case cases[] = {
      {GameOptions::kKeySound, str, &GameOptions::soundOn, 1},
      {GameOptions::kKeySound, big, &GameOptions::soundOn, 1},
      {GameOptions::kKeySound, off, &GameOptions::soundOn, 0},
      {GameOptions::kKeyMusic, neg, &GameOptions::musicOn, 1},
      {GameOptions::kKeyMusic, off, &GameOptions::musicOn, 0},
      {GameOptions::kKeyVolume, big, &GameOptions::volume, GameOptions::kDefaultVolume},
      {GameOptions::kKeyVolume, neg, &GameOptions::volume, GameOptions::kDefaultVolume},
      {GameOptions::kKeyVolume, str, &GameOptions::volume, GameOptions::kDefaultVolume},
      {GameOptions::kKeyVolume, thirty, &GameOptions::volume, 30},
      {GameOptions::kKeyFrameCap, big, &GameOptions::frameCap, 60},
      {GameOptions::kKeyFrameCap, off, &GameOptions::frameCap, 60},
      {GameOptions::kKeyFrameCap, thirty, &GameOptions::frameCap, 30},
  };
  for (const Case& c : cases) {
    Game g([&](Settings& s) { c.store(s, c.key); });
    ASSERT_NE(g.options, nullptr);
    EXPECT_EQ(g.options->*c.field, c.expected) << c.key;
  }
}

TEST(GameOptions, TogglesSaveTheirKeysAndEveryCopyShowsTheSameState) {
  Game g;
  EXPECT_EQ(g.Caption("CanvastMenu/Options/btSound"), "SOUND ON");
  g.Click("CanvastMenu/Options/btSound");
  g.Click("CanvastMenu/Options/btFrameCap");
  EXPECT_EQ(g.scene.settings.GetInt(GameOptions::kKeySound, -1), 0);
  EXPECT_EQ(g.scene.settings.GetInt(GameOptions::kKeyFrameCap, -1), 30);
  EXPECT_EQ(g.scene.System<AudioMix>().sound, 0.f);
  EXPECT_EQ(g.scene.System<FramePacing>().maxFps, 30);
  EXPECT_EQ(g.Caption("CanvastMenu/Options/btSound"), "SOUND OFF");
  EXPECT_EQ(g.Caption("CanvasPopup/MainMenuGO/Options/btSound"), "SOUND OFF");
  EXPECT_EQ(g.Caption("CanvasPopup/MainMenuGO/Options/btFrameCap"), "30 FPS");

  // Sound off: the click still counts (a press is a press) but nothing reaches the speaker.
  int heard = 0;
  AudioSource::backend = [&](const AudioClip&, float) { ++heard; };
  MenuControl::Instance->ClickPlayGame();
  AudioSource::backend = nullptr;
  EXPECT_EQ(heard, 0);
}

TEST(GameOptions, MusicPlaysTheMenuTuneThenTheMatchTuneAndStopsWhenOff) {
  Game g;
  std::vector<std::string> asked;
  AudioSource::musicBackend = [&](const AudioClip* clip, float) {
    asked.push_back(clip ? clip->name : "");
  };
  g.scene.Tick(1.f / 60);
  EXPECT_EQ(g.music->track, "MusicHome");
  MenuControl::Instance->ClickPlayGame();
  g.scene.Tick(1.f / 60);
  EXPECT_EQ(g.music->track, "MusicPlay");
  g.options->ClickMusic();
  g.scene.Tick(1.f / 60);
  EXPECT_EQ(g.music->track, "");
  g.options->SetVolume(40);
  g.options->ClickMusic();
  g.scene.Tick(1.f / 60);
  EXPECT_EQ(g.music->track, "MusicPlay");
  EXPECT_FLOAT_EQ(g.music->loudness, 0.4f);
  AudioSource::musicBackend = nullptr;
  EXPECT_EQ(asked, (std::vector<std::string>{"MusicPlay", "", "MusicPlay"}))
      << "the sound layer is asked only when the tune or its loudness changes";
}

}  // namespace
}  // namespace arena
