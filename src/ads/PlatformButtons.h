#pragma once
// The menu panel of the buttons each channel wants: it asks the bridge for the channel, the
// privacy address and the age-rating text, shows the buttons of the channel named in the
// answer, shows the age-rating panel once per run on "huawei", and reports its presses.
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace arena {

class Text;

class PlatformButtons : public Component {
  ARENA_COMPONENT(PlatformButtons)
 public:
  GameObject* More = nullptr;
  GameObject* CCTS = nullptr;
  GameObject* PA = nullptr;
  GameObject* AgeImage_hw = nullptr;
  /// The "vivo" age image; nothing here switches it.
  GameObject* AgeImage_vivo = nullptr;
  GameObject* CC = nullptr;
  /// Ad buttons for every channel but "huawei".
  std::vector<GameObject*> ADButton;
  std::vector<GameObject*> ADButton_hw;
  GameObject* agePanel = nullptr;
  Text* ageText = nullptr;

  /// The first non-empty age-rating text of the run, shared by every panel.
  static inline std::string ageString;

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  ~PlatformButtons() override;

  void ChangePlatform(const std::string& platform);
  void ShowAgeFirst();
  void ChangeAgeText(const std::string& text);
  void ClickMore();
  void ClickCCTS();
  void ClickCC();
  void ClickPA();

 private:
  static inline int livePanels_ = 0;
  bool counted_ = false;
};

}  // namespace arena
