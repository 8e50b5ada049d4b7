#include "menu/UIItemCharacter.h"

#include <cstdio>
#include <limits>

#include "fighters/PlayerControlOffline.h"
#include "menu/GoldGemControl.h"
#include "menu/MenuControl.h"
#include "platform/core/FieldTableBuilder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "profile/HeroStats.h"
#include "profile/HeroStore.h"
#include "profile/KeySave.h"

namespace arena {

const FieldTable& UIItemCharacter::Fields() const {
  using U = UIItemCharacter;
  static const FieldTable t = FieldTable::Of<U>()
                                  .Field("nameCharacter", &U::nameCharacter)
                                  .Field("SliderHealth", &U::SliderHealth)
                                  .Field("SliderDamage", &U::SliderDamage)
                                  .Field("ImItem", &U::ImItem)
                                  .Field("Health", &U::Health)
                                  .Field("Damage", &U::Damage)
                                  .Field("Level", &U::Level)
                                  .Field("Speed", &U::Speed)
                                  .Field("isUnlock", &U::isUnlock)
                                  .Field("numUnlock", &U::numUnlock)
                                  .Field("isDefault", &U::isDefault)
                                  .Field("timeSkill", &U::timeSkill)
                                  .Field("btEquip", &U::btEquip)
                                  .Field("btEquipped", &U::btEquipped)
                                  .Field("btBuyItem", &U::btBuyItem)
                                  .Field("btUpgrade", &U::btUpgrade)
                                  .Field("txtLevel", &U::txtLevel)
                                  .Field("txtGoldUpgrade", &U::txtGoldUpgrade)
                                  .Field("txtGemUnlock", &U::txtGemUnlock)
                                  .Field("txtMessage", &U::txtMessage)
                                  .Field("idHero", &U::idHero)
                                  .Field("heroName", &U::heroName)
                                  .Field("maxHealthBar", &U::maxHealthBar)
                                  .Field("maxDamageBar", &U::maxDamageBar);
  return t;
}

namespace {
/// The look of a button that would refuse a tap for want of gold.
constexpr Color kGreyedTint{0.55f, 0.55f, 0.58f, 1};

void Show(Button* b, bool shown) {
  if (b && b->gameObject().activeSelf() != shown) b->gameObject().SetActive(shown);
}
}  // namespace

void UIItemCharacter::Awake() {
  if (btBuyItem) btBuyItem->AddListener([this] { ClickBuyItem(); });
  if (btEquip) btEquip->AddListener([this] { ClickEquip(); });
  if (btUpgrade) btUpgrade->AddListener([this] { ClickUpgrade(); });
}

void UIItemCharacter::LoadState() {
  const auto& s = scene().settings;
  Gold = s.GetInt(KeySave::Gold, 0);
  Gem = s.GetInt(KeySave::Gem, 0);
  isUnlock = HeroStore::IsOwned(s, heroName, idHero == 0);
  isDefault = s.GetInt(KeySave::idSpriteFace, 0) == idHero;
  Level = HeroStore::LevelOf(s, heroName);
  if (txtLevel) txtLevel->SetKey("Level", {std::to_string(Level)});
  CheckUnLock();
  SetFillPower();
  ShowUpgrade();
}

void UIItemCharacter::CheckUnLock() {
  Show(btEquip, isUnlock && !isDefault);
  Show(btEquipped, isUnlock && isDefault);
  Show(btBuyItem, !isUnlock);
  if (!isUnlock && txtGemUnlock) txtGemUnlock->text = std::to_string(numUnlock);
  transform().SetLocalScale({1, 1, 1});
}

float UIItemCharacter::FillBar(float value, float max) {
  const float full = max <= 1.f ? 1.f : max;
  float fill = value / full;
  // Below 0 is an empty bar, not a full one.
  if (!(fill >= 0.f)) fill = 0.f;
  if (fill > 1.f) fill = 1.f;
  char line[96];
  std::snprintf(line, sizeof line, "Fill Image:%gValues:%g/%g", static_cast<double>(fill),
                static_cast<double>(value), static_cast<double>(max));
  Log::Info(line);
  return fill;
}

void UIItemCharacter::SetFillPower() {
  // The bars show what the fighter gets at this level, so an upgrade moves them. Set through
  // the slider, so the card's first drawn frame already shows them at their length (a field
  // write would wait for the slider's next frame: one frame of full bars, and a raster of
  // each bar made for that frame alone).
  if (SliderHealth)
    SliderHealth->SetValue(
        FillBar(static_cast<float>(Levelled(Health, Level)), static_cast<float>(maxHealthBar)));
  if (SliderDamage)
    SliderDamage->SetValue(
        FillBar(static_cast<float>(Levelled(Damage, Level)), static_cast<float>(maxDamageBar)));
}

void UIItemCharacter::CheckKill() {}

int64_t UIItemCharacter::UpgradePrice(int level) { return static_cast<int64_t>(level) * 100; }

void UIItemCharacter::ShowUpgrade() {
  const int64_t price = UpgradePrice(Level);
  if (txtGoldUpgrade) txtGoldUpgrade->text = std::to_string(price);
  // Only an owned hero grows. Its button always shows the price; greyed while the gold is
  // short, and a tap then says so.
  Show(btUpgrade, isUnlock);
  if (!btUpgrade) return;
  const bool affordable = Gold >= price && Level < std::numeric_limits<int>::max();
  const Color tint = affordable ? Color::White() : kGreyedTint;
  if (auto* face = btUpgrade->GetComponent<Image>()) face->color = tint;
  for (Transform* child : btUpgrade->transform().children()) {
    if (auto* label = child->gameObject().GetComponent<Text>()) label->color = tint;
    if (auto* icon = child->gameObject().GetComponent<Image>()) icon->color = tint;
  }
}

void UIItemCharacter::Say(const std::string& messageKey) {
  if (txtMessage) txtMessage->SetKey(messageKey);
}

void UIItemCharacter::ClickBuyItem() {
  LoadState();
  if (isUnlock) return;
  if (Gem < numUnlock || numUnlock < 0) {
    Say("NotEnoughGems");
    return;
  }
  auto& s = scene().settings;
  s.SetInt(KeySave::Gem, Gem - numUnlock);
  HeroStore::SetOwned(s, heroName);
  s.Save();
  Say("");
  if (GoldGemControl::Instance) GoldGemControl::Instance->Refresh();
  LoadState();
  if (changed) changed();
}

void UIItemCharacter::ClickEquip() {
  LoadState();
  if (!isUnlock) return;
  scene().settings.SetInt(KeySave::idSpriteFace, idHero);
  scene().settings.Save();
  if (MenuControl::Instance) MenuControl::Instance->GetoldSpriteSprire();
  if (PlayerControlOffline::Instance) PlayerControlOffline::Instance->GetSprite();
  LoadState();
  if (changed) changed();
}

void UIItemCharacter::ClickUpgrade() {
  LoadState();
  if (!isUnlock) return;
  const int64_t price = UpgradePrice(Level);
  if (Gold < price || Level == std::numeric_limits<int>::max()) {
    Say("NotEnoughGold");
    return;
  }
  auto& s = scene().settings;
  s.SetInt(KeySave::Gold, static_cast<int>(Gold - price));
  HeroStore::SetLevel(s, heroName, Level + 1);
  s.Save();
  Say("");
  if (GoldGemControl::Instance) GoldGemControl::Instance->Refresh();
  LoadState();
  if (changed) changed();
}

}  // namespace arena
