#include "platform/host/DesktopHost.h"

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/StandInAd.h"

namespace arena {

DesktopHost::DesktopHost(Scene& scene, DesktopHostOptions options)
    : scene_(scene), options_(std::move(options)) {}

bool DesktopHost::Call(std::string_view method) {
  Log::Info("host call " + std::string(method));
  return Handle(method, nullptr);
}

bool DesktopHost::Call(std::string_view method, std::string_view argument) {
  Log::Info("host call " + std::string(method) + " " + std::string(argument));
  const std::string arg(argument);
  return Handle(method, &arg);
}

bool DesktopHost::Handle(std::string_view method, const std::string* arg) {
  if (method == "GetName" && arg) {
    objectName_ = *arg;
  } else if (method == "BtnClick" && arg) {
    // The SDK answers one report: the one asking for the age-rating text.
    if (*arg == "ChangeAgeText") AnswerLater("AgeTextCallBack", options_.ageText);
  } else if (method == "ShowReward" && arg) {
    rewards_.push_back(*arg);
    if (!playing_) PlayNextReward();
  } else if (method == "ChangePlatform" && !arg) {
    AnswerLater("PlatformChangeCallBack", options_.channel);
  } else if (method == "ChangePA" && !arg) {
    AnswerLater("PAChangeCallBack", options_.privacyUrl);
  } else {
    Log::Warn("host: no method " + std::string(method) + (arg ? " taking a string" : ""));
    return false;
  }
  return true;
}

void DesktopHost::AnswerLater(std::string method, std::string argument) {
  answers_.push_back({options_.answerFrames, std::move(method), std::move(argument)});
}

void DesktopHost::PlayNextReward() {
  if (rewards_.empty()) return;
  playing_ = true;
  StandInAd::Look look;
  look.name = kVideoName;
  look.title = "奖励视频";
  look.caption = "Reward video: watch to the end for the reward";
  look.seconds = options_.rewardSeconds;
  look.sortingOrder = 1100;
  StandInAd::Open(scene_, look, [this, alive = alive_](bool watched) {
    if (!*alive) return;
    std::string record = std::move(rewards_.front());
    rewards_.pop_front();
    playing_ = false;
    if (watched)
      AnswerLater("RewardCallBack", std::move(record));
    else
      Log::Info("host: reward video closed early, no reward");
    PlayNextReward();
  });
}

void DesktopHost::Poll() {
  for (size_t i = 0; i < answers_.size();) {
    if (--answers_[i].framesLeft > 0) {
      ++i;
      continue;
    }
    Answer a = std::move(answers_[i]);
    answers_.erase(answers_.begin() + static_cast<long>(i));
    if (objectName_.empty()) {
      Log::Warn("host: nobody gave a name for " + a.method + ", answer dropped");
      continue;
    }
    inbox().Post(objectName_, std::move(a.method), std::move(a.argument));
  }
}

}  // namespace arena
