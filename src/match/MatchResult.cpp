#include "match/MatchResult.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "fighters/MatchLink.h"
#include "match/AutoAddEnemy.h"
#include "match/GameControlMap2.h"
#include "platform/core/FieldTableBuilder.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "profile/KeySave.h"
#include "profile/Wallet.h"

namespace arena {

const FieldTable& MatchResult::Fields() const {
  using M = MatchResult;
  static const FieldTable t = FieldTable::Of<M>()
                                  .Field("goldPerKill", &M::goldPerKill)
                                  .Field("scorePerGold", &M::scorePerGold)
                                  .Field("txtScoreFinal", &M::txtScoreFinal)
                                  .Field("txtKills", &M::txtKills)
                                  .Field("txtTimeAlive", &M::txtTimeAlive)
                                  .Field("txtBestScore", &M::txtBestScore)
                                  .Field("txtGoldEarned", &M::txtGoldEarned)
                                  .Field("NewBest", &M::NewBest)
                                  .Field("btHomeFail", &M::btHomeFail)
                                  .Getter("kills", [](const M& m) { return m.kills_; })
                                  .Getter("goldEarned", [](const M& m) { return m.goldEarned_; })
                                  .Getter("timeAlive", [](const M& m) { return m.timeAlive_; })
                                  .Getter("running", [](const M& m) { return m.running_; });
  return t;
}

namespace {
int SaturatingAdd(int a, int b) {
  const int64_t s = static_cast<int64_t>(a) + b;
  return s > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max()
                                             : static_cast<int>(s);
}
}  // namespace

void MatchResult::Awake() {
  Instance = this;
  MatchLink::playerKill = [this] { PlayerKill(); };
  if (btHomeFail) btHomeFail->AddListener([this] { ClickHomeFail(); });
}

MatchResult::~MatchResult() {
  if (Instance == this) {
    Instance = nullptr;
    MatchLink::playerKill = nullptr;
  }
}

void MatchResult::Update() {
  // Scaled time: the pause and the fail panel hold it still.
  if (running_) timeAlive_ += time().deltaTime;
}

void MatchResult::StartMatch() {
  running_ = true;
  kills_ = 0;
  goldEarned_ = 0;
  timeAlive_ = 0;
}

void MatchResult::PlayerKill() {
  kills_ = SaturatingAdd(kills_, 1);
  goldEarned_ = SaturatingAdd(goldEarned_, goldPerKill > 0 ? goldPerKill : 0);
  Wallet::AddGold(scene().settings, goldPerKill);
}

void MatchResult::Lost(int score) {
  if (!running_) return;
  running_ = false;
  const int share = score > 0 && scorePerGold > 0 ? score / scorePerGold : 0;
  goldEarned_ = SaturatingAdd(goldEarned_, share);
  Wallet::AddGold(scene().settings, share);
  auto& s = scene().settings;
  const int best = s.GetInt(KeySave::BestScore, 0);
  const bool beaten = score > best;
  if (beaten) {
    s.SetInt(KeySave::BestScore, score);
    s.Save();
  }
  ShowResults(score, beaten ? score : best, beaten);
}

void MatchResult::ShowResults(int score, int best, bool newBest) {
  if (txtScoreFinal) txtScoreFinal->text = std::to_string(score);
  if (txtKills) txtKills->text = std::to_string(kills_);
  if (txtTimeAlive) txtTimeAlive->text = FormatTime(timeAlive_);
  if (txtBestScore) txtBestScore->text = std::to_string(best);
  if (txtGoldEarned) txtGoldEarned->text = std::to_string(goldEarned_);
  if (NewBest) NewBest->SetActive(newBest);
}

void MatchResult::ClickHomeFail() {
  if (auto* flow = GameControlMap2::Instance; flow && flow->PanelFail)
    flow->PanelFail->SetActive(false);
  if (AutoAddEnemy::Instance) AutoAddEnemy::Instance->ClickBackHome();
}

std::string MatchResult::FormatTime(double seconds) {
  if (!(seconds > 0)) seconds = 0;
  // A match of more than INT_MAX seconds is not one anyone sits through; cap, do not wrap.
  const double capped = std::min(std::floor(seconds), 2147483647.0);
  const auto whole = static_cast<int64_t>(capped);
  const int64_t s = whole % 60;
  return std::to_string(whole / 60) + ":" + (s < 10 ? "0" : "") + std::to_string(s);
}

}  // namespace arena
