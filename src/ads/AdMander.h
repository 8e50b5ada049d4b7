#pragma once
// The bridge to the native channel SDK of the app's host: click reports, the SDK's own
// reward videos and their callbacks, the distribution channel, the privacy-agreement
// address and the age-rating text. Calls go out by name through the platform host; the
// host's answers come back as messages to this object's name, between frames.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"

namespace arena {

class AdMander : public Component {
  ARENA_COMPONENT(AdMander)
 public:
  static inline AdMander* Instance = nullptr;

  /// Test switch: clicks and rewards are not sent to the host, rewards are granted at once.
  bool cheating = false;
  /// The channel name last received.
  std::string platform;
  /// The privacy address used until the host names one.
  static constexpr const char* kDefaultPAURL = "https://arena-brawl.example.org/privacy";
  std::string defaultPAURL = kDefaultPAURL;

  /// A reward request waiting for its callback. The target is held by its instance id and
  /// looked up when the callback comes, so a target removed meanwhile is simply not found.
  struct PendingReward {
    int64_t instanceId;
    std::string record;
  };
  /// Waiting requests, oldest first. A video closed early never calls back: past this many
  /// the oldest request is forgotten, so the list cannot grow for the whole run.
  static constexpr size_t kMaxPendingRewards = 16;
  std::vector<PendingReward> objects;

  using Subscriber = std::function<void(const std::string&)>;
  struct Subscription {
    const void* owner;
    Subscriber call;
  };

  // One per run (they outlive a bridge in a scene load; a fresh scene starts them afresh).
  static inline bool showAge = true;
  static inline std::string platformString;
  static inline std::string PAURL;
  static inline std::vector<Subscription> platformChangeAction;
  static inline std::vector<Subscription> ageTextAction;
  /// Adds or replaces `owner`'s subscription; Unsubscribe removes it.
  static void Subscribe(std::vector<Subscription>& list, const void* owner, Subscriber call);
  static void Unsubscribe(std::vector<Subscription>& list, const void* owner);

  /// Opens a web address in the device's browser; replaceable so runs without a display
  /// (and tests) open nothing.
  std::function<bool(const std::string&)> openUrl;

  void Awake() override;
  ~AdMander() override;

  void BtnClick(std::string_view name);
  /// Asks the host for a reward video that, once watched, runs `functionName` of the
  /// `className` component on `target` (with `param` when it is not empty).
  void ShowReward(const std::string& functionName, const std::string& className, GameObject& target,
                  const std::string& param = "");
  void ChangePlatform();
  void ChangePA();
  void PA();

  // The host's callbacks.
  void RewardCallBack(const std::string& record);
  void PlatformChangeCallBack(const std::string& name);
  void PAChangeCallBack(const std::string& url);
  void AgeTextCallBack(const std::string& text);

  /// The click report of every flow step: skipped when no bridge is present.
  static void Report(std::string_view name) {
    if (Instance) Instance->BtnClick(name);
  }
  /// The id a reward record names a scene object by.
  static int64_t InstanceId(const GameObject& o);

 private:
  void OnHostMessage(const std::string& method, const std::string& argument);
  /// Every host call but "GetName" waits for the player's consent; false (logged) before.
  bool HostAllowed(std::string_view method) const;
  static void ResetRun();
};

}  // namespace arena
