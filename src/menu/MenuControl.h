#pragma once
// The main menu over the arena: the Play button, the player's name, the skin
// preview, the rewarded-ad panel and a few utility entry points.
#include <string>

#include "platform/core/Component.h"

namespace arena {

class Button;
class Image;
class InputField;

class MenuControl : public Component {
  ARENA_COMPONENT(MenuControl)
 public:
  static inline MenuControl* Instance = nullptr;
  InputField* inputName = nullptr;
  Button* btPlayGame = nullptr;
  GameObject* PanelVideos = nullptr;
  Button* btClosePanelVideos = nullptr;
  Button* btRandomSprite = nullptr;
  Image* imFace = nullptr;
  Image* imKnifeLeft = nullptr;
  Image* imKnifeRight = nullptr;
  /// The page the time fetch asks (a setting of the scene).
  std::string timeUrl = "https://worldtimeapi.org/api/ip";

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  ~MenuControl() override;

  /// The one way into a match, first or repeated.
  void ClickPlayGame();
  void GetOldName();
  void GetoldSpriteSprire();
  void CheckUserName();
  void ClickRandomSprire();
  void GetRandomSprite();
  void ClickShowPanelVIdeos();
  void ClickClosePanelVideos();
  void ClickShowRewardADS();
  void Pause();
  void Resume();
  void ClearCache();
  void AddGoldGemTesst();
  void GetTime();

 private:
  void SaveRegion(const std::string& code);
  void ShowSkin(int face, int knife);
};

}  // namespace arena
