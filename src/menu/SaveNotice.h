#pragma once
// The menu's notice that nothing is being saved: a read-only data folder, a full disk, a
// second game on the same folder, a settings file that cannot be read. The log has said
// so already; the player is told once a launch, for a few seconds, beside it.
#include <string>

#include "platform/core/Component.h"

namespace arena {

class Text;

class SaveNotice : public Component {
  ARENA_COMPONENT(SaveNotice)
 public:
  /// The label that shows the notice; hidden until there is something to say.
  Text* txtNotice = nullptr;
  /// Real seconds the notice stays up (the menu stands still in game time).
  float showSeconds = 8.f;

  void Start() override;
  void Update() override;

 private:
  bool told_ = false;
  float left_ = 0.f;
};

}  // namespace arena
