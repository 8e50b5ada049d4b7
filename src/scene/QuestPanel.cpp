// The menu's progression pieces: the quest panel at the bottom right and the wallet
// under the level label.
#include "menu/GoldGemControl.h"
#include "menu/QuestControl.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scene/SceneKit.h"
#include "scene/SceneParts.h"

namespace arena {

using kit::Anchor;

namespace {
constexpr Color kGold{1.f, 0.82f, 0.25f, 1};
constexpr Color kSky{0.55f, 0.82f, 1.f, 1};
}  // namespace

GameObject& BuildQuestPanel(Scene& scene, Transform* menuRoot) {
  auto& res = scene.resources;
  // Right of the name field, between the skin button and the SHOP button, clear of the channel
  // buttons (bottom left) and the age mark (bottom right corner). With a banner across the top
  // the menu is 640 units tall and this gap is all there is between the two buttons.
  GameObject& panel =
      kit::Rect(scene, "QuestControl", menuRoot, Anchor::BottomRight, {-205, 214}, {390, 150});
  Transform* p = &panel.transform();
  kit::Picture(scene, "Panel", p, Anchor::Stretch, {0, 0}, {0, 0},
               res.LoadSprite("UI/Buttons/Panel"))
      .raycastTarget = false;
  auto& quest = panel.AddComponent<QuestControl>();
  kit::Label(scene, "txtTitle", p, Anchor::Top, {0, -26}, {320, 30}, kit::Key("Quest"), 24, kGold);
  // The longest quest ("Knock out 3 WonderWoman fighters") needs nearly the panel's width.
  quest.txtInforQuest =
      &kit::Label(scene, "txtInforQuest", p, Anchor::Top, {0, -62}, {380, 34}, "", 23);
  quest.txtInforQuest->shrinkToFit = true;
  kit::Picture(scene, "imGem", p, Anchor::BottomLeft, {42, 42}, {38, 38},
               res.LoadSprite("UI/Icons/Gem"))
      .raycastTarget = false;
  quest.txtGem =
      &kit::Label(scene, "txtGem", p, Anchor::BottomLeft, {108, 42}, {70, 40}, "", 28, kSky);
  quest.txtGem->alignment = Text::Align::Left;
  quest.txtGem->shrinkToFit = true;
  quest.txtProgess =
      &kit::Label(scene, "txtProgess", p, Anchor::Bottom, {-5, 42}, {110, 40}, "", 30);
  quest.txtProgess->shrinkToFit = true;
  quest.btGetCoin =
      &kit::MakeButton(scene, "btGetCoin", p, Anchor::BottomRight, {-88, 42}, {150, 56},
                       res.LoadSprite("UI/Buttons/Primary"), kit::Key("Claim"), 26);
  quest.btGetCoin->gameObject().SetActive(false);
  return panel;
}

GameObject& BuildWallet(Scene& scene, Transform* menuRoot) {
  auto& res = scene.resources;
  GameObject& wallet =
      kit::Rect(scene, "GoldGemControl", menuRoot, Anchor::TopLeft, {150, -105}, {260, 50});
  Transform* w = &wallet.transform();
  auto& purse = wallet.AddComponent<GoldGemControl>();
  kit::Picture(scene, "imGold", w, Anchor::Left, {20, 0}, {36, 36}, res.LoadSprite("UI/Icons/Gold"))
      .raycastTarget = false;
  // Each balance has the room up to the next icon; a long one is drawn smaller there.
  purse.txtGold = &kit::Label(scene, "txtGold", w, Anchor::Left, {85, 0}, {86, 40}, "0", 26, kGold);
  purse.txtGold->alignment = Text::Align::Left;
  purse.txtGold->shrinkToFit = true;
  kit::Picture(scene, "imGem", w, Anchor::Left, {150, 0}, {36, 36}, res.LoadSprite("UI/Icons/Gem"))
      .raycastTarget = false;
  purse.txtGem = &kit::Label(scene, "txtGem", w, Anchor::Left, {215, 0}, {86, 40}, "0", 26, kSky);
  purse.txtGem->alignment = Text::Align::Left;
  purse.txtGem->shrinkToFit = true;
  return wallet;
}

}  // namespace arena
