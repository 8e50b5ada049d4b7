#include "ads/PrivacyConsent.h"

#include <algorithm>

#include "ads/AdMander.h"
#include "platform/core/FieldTableBuilder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "profile/KeySave.h"

namespace arena {

const FieldTable& PrivacyConsent::Fields() const {
  static const FieldTable t =
      FieldTable::Of<PrivacyConsent>()
          .Property(
              "consent", [](const PrivacyConsent& c) { return c.consent; },
              [](PrivacyConsent& c, const nlohmann::json& j) {
                // Chosen before the first frame; later the choice has been made.
                if (!j.is_string() || c.state_ != State::Undecided) return false;
                const std::string v = j.get<std::string>();
                if (v != "ask" && v != "agreed") return false;
                c.consent = v;
                return true;
              })
          .Field("PanelPrivacy", &PrivacyConsent::PanelPrivacy)
          .Field("NoticeNoConsent", &PrivacyConsent::NoticeNoConsent)
          .Field("noticeSeconds", &PrivacyConsent::noticeSeconds)
          .Getter("given", [](const PrivacyConsent&) { return Given(); })
          .Getter("state", [](const PrivacyConsent& c) {
            static const char* names[] = {"undecided", "asking", "agreed", "declined"};
            return std::string(names[static_cast<int>(c.state_)]);
          });
  return t;
}

void PrivacyConsent::Awake() { Instance = this; }

PrivacyConsent::~PrivacyConsent() {
  if (Instance == this) Instance = nullptr;
}

void PrivacyConsent::Start() {
  Decide();
  if (PanelPrivacy) PanelPrivacy->SetActive(state_ == State::Asking);
  if (NoticeNoConsent) NoticeNoConsent->SetActive(false);
}

void PrivacyConsent::Update() {
  if (noticeLeft_ <= 0.f || (noticeLeft_ -= scene().time.unscaledDeltaTime) > 0.f) return;
  if (NoticeNoConsent) NoticeNoConsent->SetActive(false);
}

void PrivacyConsent::SayAVideoNeedsConsent() {
  if (!Instance || !Instance->NoticeNoConsent) return;
  // The dialog is not shown again: a decline holds for the run, and the next launch asks.
  Instance->NoticeNoConsent->SetActive(true);
  Instance->noticeLeft_ = Instance->noticeSeconds;
}

void PrivacyConsent::Decide() {
  if (state_ != State::Undecided) return;
  if (consent == "agreed" || scene().settings.GetInt(KeySave::PrivacyAgreed, 0) == 1) {
    state_ = State::Agreed;
  } else {
    state_ = State::Asking;
    Log::Info("Asking for consent before the ads and the channel SDK start");
    if (PanelPrivacy) PanelPrivacy->SetActive(true);
  }
}

bool PrivacyConsent::Given() {
  if (!Instance) return true;
  Instance->Decide();
  return Instance->state_ == State::Agreed;
}

void PrivacyConsent::WhenGiven(const void* owner, std::function<void()> then) {
  if (Given()) return then();
  Instance->waiting_.push_back({owner, std::move(then)});
}

void PrivacyConsent::Forget(const void* owner) {
  if (!Instance) return;
  auto& w = Instance->waiting_;
  w.erase(
      std::remove_if(w.begin(), w.end(), [owner](const Waiting& x) { return x.owner == owner; }),
      w.end());
}

void PrivacyConsent::ClickAgree() {
  if (state_ != State::Asking) return;
  state_ = State::Agreed;
  scene().settings.SetInt(KeySave::PrivacyAgreed, 1);
  scene().settings.Save();
  Log::Info("Privacy agreement accepted: ads and the channel SDK start");
  if (PanelPrivacy) PanelPrivacy->SetActive(false);
  Ran();
}

void PrivacyConsent::ClickDecline() {
  if (state_ != State::Asking) return;
  // Nothing is kept: the next launch asks again.
  state_ = State::Declined;
  Log::Info("Privacy agreement declined: no ads and no channel SDK in this run");
  if (PanelPrivacy) PanelPrivacy->SetActive(false);
  waiting_.clear();
}

void PrivacyConsent::Ran() {
  // A copy: what starts may ask to wait again (it is then run at once).
  auto now = std::move(waiting_);
  waiting_.clear();
  for (auto& w : now)
    if (w.then) w.then();
}

void PrivacyConsent::ClickPrivacyLink() {
  if (AdMander::Instance) AdMander::Instance->PA();
}

}  // namespace arena
