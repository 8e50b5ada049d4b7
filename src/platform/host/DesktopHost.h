#pragma once
// The host on a desktop: it behaves like the channel SDK of the phone build, so the
// game's bridge, buttons and reward paths run here unchanged. It answers the channel,
// privacy-address and age-text requests a few frames after the call (never inside it),
// plays a stand-in reward video for "ShowReward" and sends "RewardCallBack" with the
// record once it has been watched. Every call is logged as one line
// ("host call METHOD ARGUMENT") so scripts can read it through `logs`.
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/Host.h"

namespace arena {

class Scene;

struct DesktopHostOptions {
  /// Answer to "ChangePlatform".
  std::string channel = "oppo";
  /// Answer to "ChangePA".
  std::string privacyUrl;
  /// Answer to the "BtnClick ChangeAgeText" report.
  std::string ageText = "适龄提示：本游戏适合8周岁以上用户";
  /// Frames between a call and its answer.
  int answerFrames = 3;
  /// Real seconds of the stand-in reward video.
  float rewardSeconds = 3.f;
};

class DesktopHost : public Host {
 public:
  DesktopHost(Scene& scene, DesktopHostOptions options);
  ~DesktopHost() override { *alive_ = false; }
  bool Call(std::string_view method) override;
  bool Call(std::string_view method, std::string_view argument) override;
  void Poll() override;

  /// The object name the game gave with "GetName" (empty until then).
  const std::string& objectName() const { return objectName_; }
  /// Reward videos asked for and not yet over (the one playing included).
  size_t PendingRewards() const { return rewards_.size(); }

  static constexpr const char* kVideoName = "RewardVideo";

 private:
  struct Answer {
    int framesLeft;
    std::string method;
    std::string argument;
  };
  bool Handle(std::string_view method, const std::string* argument);
  void AnswerLater(std::string method, std::string argument);
  void PlayNextReward();

  Scene& scene_;
  DesktopHostOptions options_;
  std::string objectName_;
  std::vector<Answer> answers_;
  std::deque<std::string> rewards_;  // records, the front one playing
  bool playing_ = false;
  /// A video's end may come after this host was replaced: its callback checks this first.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace arena
