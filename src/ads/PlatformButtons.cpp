#include "ads/PlatformButtons.h"

#include "ads/AdMander.h"
#include "ads/PrivacyConsent.h"
#include "platform/core/FieldTableBuilder.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace arena {

const FieldTable& PlatformButtons::Fields() const {
  static const FieldTable t =
      FieldTable::Of<PlatformButtons>()
          .Field("More", &PlatformButtons::More)
          .Field("CCTS", &PlatformButtons::CCTS)
          .Field("PA", &PlatformButtons::PA)
          .Field("AgeImage_hw", &PlatformButtons::AgeImage_hw)
          .Field("AgeImage_vivo", &PlatformButtons::AgeImage_vivo)
          .Field("CC", &PlatformButtons::CC)
          .Field("ADButton", &PlatformButtons::ADButton)
          .Field("ADButton_hw", &PlatformButtons::ADButton_hw)
          .Field("agePanel", &PlatformButtons::agePanel)
          .Field("ageText", &PlatformButtons::ageText)
          .Getter("ageString", [](const PlatformButtons&) { return PlatformButtons::ageString; });
  return t;
}

void PlatformButtons::OnEnable() {
  if (!counted_) {
    counted_ = true;
    ++livePanels_;
  }
  AdMander::Subscribe(AdMander::platformChangeAction, this,
                      [this](const std::string& p) { ChangePlatform(p); });
  AdMander::Subscribe(AdMander::ageTextAction, this,
                      [this](const std::string& t) { ChangeAgeText(t); });
  // Answers that came while this panel was hidden did not reach it: catch up on the last.
  if (!AdMander::platformString.empty()) ChangePlatform(AdMander::platformString);
  if (!ageString.empty() && ageText) ageText->text = ageString;
}

void PlatformButtons::OnDisable() {
  AdMander::Unsubscribe(AdMander::platformChangeAction, this);
  AdMander::Unsubscribe(AdMander::ageTextAction, this);
}

PlatformButtons::~PlatformButtons() {
  PrivacyConsent::Forget(this);
  OnDisable();
  // The run's age text lasts as long as its panels: a fresh scene starts without one.
  if (counted_ && --livePanels_ == 0) ageString.clear();
}

void PlatformButtons::Start() {
  // The channel SDK is asked nothing before the player's consent.
  PrivacyConsent::WhenGiven(this, [] {
    auto* bridge = AdMander::Instance;
    if (!bridge) return;
    bridge->ChangePA();
    bridge->ChangePlatform();
    bridge->BtnClick("ChangeAgeText");
  });
}

namespace {
void Show(GameObject* o, bool on) {
  if (o) o->SetActive(on);
}
}  // namespace

void PlatformButtons::ChangePlatform(const std::string& platform) {
  // Exact names: "Huawei" is not "huawei".
  const bool hw = platform == "huawei", oppo = platform == "oppo", vivo = platform == "vivo";
  Show(More, oppo);
  Show(CCTS, oppo || vivo);
  Show(PA, oppo || vivo);
  Show(AgeImage_hw, hw);
  Show(CC, hw);
  for (GameObject* b : ADButton) Show(b, !hw);
  for (GameObject* b : ADButton_hw) Show(b, hw);
  ShowAgeFirst();
}

void PlatformButtons::ShowAgeFirst() {
  if (AdMander::showAge && AdMander::platformString == "huawei") {
    Show(agePanel, true);
    AdMander::showAge = false;
  }
}

void PlatformButtons::ChangeAgeText(const std::string& text) {
  if (ageString.empty()) ageString = text;
  if (ageText) ageText->text = ageString;
}

void PlatformButtons::ClickMore() { AdMander::Report("More"); }
void PlatformButtons::ClickCCTS() { AdMander::Report("CCTS"); }
void PlatformButtons::ClickCC() { AdMander::Report("CC"); }

void PlatformButtons::ClickPA() {
  if (AdMander::Instance) AdMander::Instance->PA();
}

}  // namespace arena
