#include "menu/GameOptions.h"

#include <cmath>

#include "platform/audio/AudioMix.h"
#include "platform/core/FieldTableBuilder.h"
#include "platform/core/FramePacing.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/Locale.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiInput.h"

namespace arena {

const FieldTable& GameOptions::Fields() const {
  static const FieldTable t =
      FieldTable::Of<GameOptions>()
          .Field("soundOn", &GameOptions::soundOn)
          .Field("musicOn", &GameOptions::musicOn)
          .Field("volume", &GameOptions::volume)
          .Field("frameCap", &GameOptions::frameCap)
          .Field("shakeOn", &GameOptions::shakeOn)
          .Field("rumbleOn", &GameOptions::rumbleOn)
          .Getter("language", [](const GameOptions& o) { return o.language; });
  return t;
}

void GameOptions::Awake() {
  Instance = this;
  Load();
  Apply();
}

void GameOptions::Start() {
  for (const Controls& c : controls_) {
    if (c.btSound) c.btSound->AddListener([this] { ClickSound(); });
    if (c.btMusic) c.btMusic->AddListener([this] { ClickMusic(); });
    if (c.btFrameCap) c.btFrameCap->AddListener([this] { ClickFrameCap(); });
    if (c.btLanguage) c.btLanguage->AddListener([this] { ClickLanguage(); });
    if (c.btShake) c.btShake->AddListener([this] { ClickShake(); });
    if (c.btRumble) c.btRumble->AddListener([this] { ClickRumble(); });
    if (c.sliderVolume)
      c.sliderVolume->onValueChanged.AddListener(
          [this](float v) { SetVolume(static_cast<int>(std::lround(v * 100.f))); });
  }
  Apply();
}

GameOptions::~GameOptions() {
  if (Instance == this) Instance = nullptr;
}

void GameOptions::AddControls(const Controls& controls) { controls_.push_back(controls); }

int GameOptions::ReadChoice(const char* key, int defaultValue, std::initializer_list<int> allowed) {
  Settings& s = scene().settings;
  if (!s.HasKey(key)) return defaultValue;
  // A text where the number belongs: the store says so, once.
  if (!s.HoldsInt(key)) return s.GetInt(key, defaultValue);
  // A number no version of the game writes is a damaged value.
  const int v = s.GetInt(key, defaultValue);
  for (int a : allowed)
    if (v == a) return v;
  Log::Warn(std::string("Options: ") + key + " holds a value the game never writes; using " +
            std::to_string(defaultValue));
  return defaultValue;
}

void GameOptions::Load() {
  soundOn = ReadChoice(kKeySound, 1, {0, 1});
  musicOn = ReadChoice(kKeyMusic, 1, {0, 1});
  frameCap = ReadChoice(kKeyFrameCap, 60, {60, 30});
  language = ChooseLanguage();
  shakeOn = ReadChoice(kKeyShake, 1, {0, 1});
  rumbleOn = ReadChoice(kKeyRumble, 1, {0, 1});
  volume = kDefaultVolume;
  Settings& s = scene().settings;
  if (s.HoldsInt(kKeyVolume)) {
    const int v = s.GetInt(kKeyVolume, -1);
    if (v >= 0 && v <= 100)
      volume = v;
    else
      Log::Warn(std::string("Options: ") + kKeyVolume + " is not 0..100; using " +
                std::to_string(kDefaultVolume));
  } else {
    s.GetInt(kKeyVolume, kDefaultVolume);  // a text there: the store's own line
  }
}

std::string GameOptions::ChooseLanguage() {
  const Locale& locale = scene().System<Locale>();
  if (Locale::Known(locale.runLanguage)) return locale.runLanguage;
  Settings& s = scene().settings;
  if (s.HasKey(kKeyLanguage)) {
    const std::string kept = s.GetString(kKeyLanguage, "");
    if (Locale::Known(kept)) return kept;
    Log::Warn(std::string("Options: ") + kKeyLanguage +
              " holds a language the game does not have; asking the system");
  }
  return Locale::PickLanguage(locale.systemLocales);
}

void GameOptions::Save() {
  Settings& s = scene().settings;
  s.SetInt(kKeySound, soundOn);
  s.SetInt(kKeyMusic, musicOn);
  s.SetInt(kKeyVolume, volume);
  s.SetInt(kKeyFrameCap, frameCap);
  s.SetInt(kKeyShake, shakeOn);
  s.SetInt(kKeyRumble, rumbleOn);
  s.Save();
}

float GameOptions::MusicLoudness() const {
  return musicOn ? static_cast<float>(volume) / 100.f : 0.f;
}

void GameOptions::Apply() {
  auto& mix = scene().System<AudioMix>();
  mix.sound = soundOn ? static_cast<float>(volume) / 100.f : 0.f;
  mix.music = MusicLoudness();
  scene().System<FramePacing>().maxFps = frameCap;
  scene().System<Locale>().SetLanguage(language);
  auto& feel = scene().System<Feedback>();
  feel.shakeOn = shakeOn != 0;
  feel.rumbleOn = rumbleOn != 0;
  auto caption = [](Button* b, const char* key) {
    if (!b) return;
    for (Transform* child : b->transform().children())
      if (auto* t = child->gameObject().GetComponent<Text>()) t->SetKey(key);
  };
  for (const Controls& c : controls_) {
    caption(c.btSound, soundOn ? "SoundOn" : "SoundOff");
    caption(c.btMusic, musicOn ? "MusicOn" : "MusicOff");
    caption(c.btFrameCap, frameCap == 30 ? "FrameCap30" : "FrameCap60");
    caption(c.btShake, shakeOn ? "ShakeOn" : "ShakeOff");
    caption(c.btRumble, rumbleOn ? "RumbleOn" : "RumbleOff");
    // The button names the language in use, in that language.
    caption(c.btLanguage, "LanguageName");
    if (c.sliderVolume) c.sliderVolume->value = static_cast<float>(volume) / 100.f;
  }
}

void GameOptions::ClickSound() {
  soundOn = soundOn ? 0 : 1;
  Save();
  Apply();
}

void GameOptions::ClickMusic() {
  musicOn = musicOn ? 0 : 1;
  Save();
  Apply();
}

void GameOptions::ClickFrameCap() {
  frameCap = frameCap == 30 ? 60 : 30;
  Save();
  Apply();
}

void GameOptions::ClickLanguage() {
  const auto& all = Locale::Languages();
  size_t at = 0;
  while (at < all.size() && all[at] != language) ++at;
  language = all[(at + 1) % all.size()];
  Settings& s = scene().settings;
  s.SetString(kKeyLanguage, language);
  s.Save();
  Apply();
}

void GameOptions::ClickShake() {
  shakeOn = shakeOn ? 0 : 1;
  Save();
  Apply();
}

void GameOptions::ClickRumble() {
  rumbleOn = rumbleOn ? 0 : 1;
  Save();
  Apply();
}

void GameOptions::SetVolume(int percent) {
  percent = percent < 0 ? 0 : (percent > 100 ? 100 : percent);
  if (percent == volume) return;
  volume = percent;
  // A drag moves the bar many times a second: the store is written once the finger lifts.
  volumeUnsaved_ = true;
  Apply();
}

void GameOptions::Update() {
  if (volumeUnsaved_ && scene().System<UiInput>().HeldFingers() == 0) {
    volumeUnsaved_ = false;
    Save();
  }
}

}  // namespace arena
