#pragma once
// A visible stand-in for what a store build gets from an SDK: a full-screen video or
// interstitial with a countdown and a close button, or a banner strip at the top. It
// counts real (unscaled) seconds, so it plays while the game is paused; headless that is
// the fixed frame step, so a stand-in of 3 s lasts 180 frames at 60 per second.
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Resources.h"

namespace arena {

class Button;
class Text;

class StandInAd : public Component {
  ARENA_COMPONENT(StandInAd)
 public:
  struct Look {
    /// Name of the overlay's canvas object (its close button is "btClose" + name).
    std::string name = "StandInAd";
    std::string title = "Ad";
    std::string caption;
    /// Real seconds until the ad counts as watched.
    float seconds = 3.f;
    /// The close button shows after this many seconds (0: from the start).
    float closeAfter = 0.f;
    /// At the end of `seconds` the overlay closes by itself as watched; otherwise it
    /// waits for the close button (an interstitial).
    bool endsByItself = true;
    Color tint{0.08f, 0.09f, 0.14f, 0.96f};
    int sortingOrder = 1000;
  };
  /// `watched`: the countdown ran out before the overlay closed.
  using Done = std::function<void(bool watched)>;

  /// Builds the overlay on its own screen canvas; `done` runs once, when it closes.
  static StandInAd& Open(Scene& scene, const Look& look, Done done);
  /// A strip across the top of the screen, `height` design units tall; never closes.
  static GameObject& Banner(Scene& scene, const std::string& name, const std::string& text,
                            float height, int sortingOrder);

  void Update() override;
  /// The close button: ends the ad now (watched only if the countdown had run out).
  void Close();
  float remaining() const { return remaining_; }
  bool closed() const { return closed_; }

 private:
  void Finish(bool watched);
  Look look_;
  Done done_;
  float remaining_ = 0.f;
  float elapsed_ = 0.f;
  bool closed_ = false;
  int shownSeconds_ = -1;
  Text* countdown_ = nullptr;
  GameObject* closeButton_ = nullptr;
};

}  // namespace arena
