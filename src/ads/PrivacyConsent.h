#pragma once
// The player's consent before any ad network or channel SDK starts, as the channel stores
// ask at first launch. Until the player agrees, the ad manager stays unset, no banner
// loads and the bridge makes no host call but "GetName"; AGREE is kept ("PrivacyAgreed")
// and starts them from that moment; DECLINE plays on without them and asks again at the
// next launch. A scene without this component counts as agreed.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace arena {

class PrivacyConsent : public Component {
  ARENA_COMPONENT(PrivacyConsent)
 public:
  static inline PrivacyConsent* Instance = nullptr;

  /// "ask": the dialog shows until the player has agreed once; "agreed": consent is taken
  /// as given and nothing shows (headless runs and scripts).
  std::string consent = "agreed";
  /// The dialog, hidden unless it asks.
  GameObject* PanelPrivacy = nullptr;
  /// The short notice that a video needs the agreement, hidden until a video is asked for.
  GameObject* NoticeNoConsent = nullptr;
  /// Real seconds the notice stays up (the menu stands still in game time).
  float noticeSeconds = 4.f;

  void Awake() override;
  void Start() override;
  void Update() override;
  ~PrivacyConsent() override;

  void ClickAgree();
  void ClickDecline();
  /// The dialog's link: the privacy agreement, opened as the privacy button opens it.
  void ClickPrivacyLink();

  /// True once consent is given (at once for "agreed" or a stored agreement).
  static bool Given();
  /// Runs `then` now when consent is given, else when the player agrees; `owner` forgets
  /// it with Forget (its destructor must).
  static void WhenGiven(const void* owner, std::function<void()> then);
  static void Forget(const void* owner);
  /// A video button was pressed without consent: the player reads why nothing plays.
  static void SayAVideoNeedsConsent();

  enum class State { Undecided, Asking, Agreed, Declined };
  State state() const { return state_; }

 private:
  /// Reads the mode and the stored agreement once, on the first question.
  void Decide();
  void Ran();

  State state_ = State::Undecided;
  float noticeLeft_ = 0.f;
  struct Waiting {
    const void* owner;
    std::function<void()> then;
  };
  std::vector<Waiting> waiting_;
};

}  // namespace arena
