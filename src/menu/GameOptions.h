#pragma once
// The player's options: sound on or off, music on or off, one volume for both, a frame
// cap (60, or 30 to save the battery), whether hits shake the view and rumble the pad, and the
// language of every text. Shown as toggles and a bar on the menu and on the pause panel (every copy
// shows the same state), kept in the settings store under keys of our own. A damaged or
// out-of-range stored value reads as the default, with one log line.
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace arena {

class Button;
class Slider;
class Text;

class GameOptions : public Component {
  ARENA_COMPONENT(GameOptions)
 public:
  static inline GameOptions* Instance = nullptr;
  static constexpr const char* kKeySound = "OptionSound";        // 1 on, 0 off
  static constexpr const char* kKeyMusic = "OptionMusic";        // 1 on, 0 off
  static constexpr const char* kKeyVolume = "OptionVolume";      // 0..100
  static constexpr const char* kKeyFrameCap = "OptionFrameCap";  // 60 or 30
  static constexpr const char* kKeyShake = "OptionShake";        // 1 on, 0 off
  static constexpr const char* kKeyRumble = "OptionRumble";      // 1 on, 0 off
  /// "en" or "zh-Hans"; only once the player has chosen (until then the system decides).
  static constexpr const char* kKeyLanguage = "OptionLanguage";
  static constexpr int kDefaultVolume = 80;

  int soundOn = 1;
  int musicOn = 1;
  int volume = kDefaultVolume;
  int frameCap = 60;
  int shakeOn = 1;
  int rumbleOn = 1;
  std::string language = "en";

  /// One copy of the controls (the menu's, the pause panel's); the scene adds each.
  struct Controls {
    Button* btSound = nullptr;
    Button* btMusic = nullptr;
    Button* btFrameCap = nullptr;
    Button* btShake = nullptr;
    Button* btRumble = nullptr;
    Slider* sliderVolume = nullptr;
    Button* btLanguage = nullptr;
  };
  void AddControls(const Controls& controls);

  void Awake() override;
  void Start() override;
  void Update() override;
  ~GameOptions() override;

  void ClickSound();
  void ClickMusic();
  void ClickFrameCap();
  void ClickShake();
  void ClickRumble();
  /// The next language: every text switches at once, and the choice is kept.
  void ClickLanguage();
  /// 0..100; what the volume bar calls.
  void SetVolume(int percent);

  /// Loudness the music should play at now, 0..1 (0 with music off).
  float MusicLoudness() const;

 private:
  void Load();
  /// This run's language, the player's kept choice, else the system's.
  std::string ChooseLanguage();
  void Save();
  /// Writes the mix and the frame cap to the platform and every copy's captions.
  void Apply();
  int ReadChoice(const char* key, int defaultValue, std::initializer_list<int> allowed);
  std::vector<Controls> controls_;
  bool volumeUnsaved_ = false;
};

}  // namespace arena
