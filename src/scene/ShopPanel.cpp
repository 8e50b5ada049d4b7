// The character shop: a SHOP button on the menu opens a panel over it with one card per
// hero, made from the card template below.
#include "menu/LoadAllItemCharacter.h"
#include "menu/MenuControl.h"
#include "menu/UIItemCharacter.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ModalPanel.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "scene/SceneKit.h"
#include "scene/SceneParts.h"

namespace arena {

using kit::Anchor;

namespace {

// Rows in the card are placed by hand against this height. The bottom slot ends 417 below the top
// and the message line starts at 422, so a shorter card would push them into each other.
constexpr Vec2 kCardSize{180, 450};
constexpr Color kGold{1.f, 0.82f, 0.25f, 1};
constexpr Color kSky{0.55f, 0.82f, 1.f, 1};
constexpr Color kWarn{1.f, 0.45f, 0.45f, 1};

/// A display-only bar in the card, tinted; fills from the left by the slider's value.
Slider& StatBar(Scene& scene, Transform* card, const std::string& name, float y, Color tint) {
  // The bar and its fill both ignore taps and the slider is not interactable, so only code moves
  // the value.
  Image& bar = kit::Picture(scene, name, card, Anchor::Top, {0, y}, {150, 18},
                            scene.resources.LoadSprite("UI/Buttons/Bar"));
  bar.raycastTarget = false;
  auto& slider = bar.gameObject().AddComponent<Slider>();
  slider.interactable = false;
  // Six units smaller than the bar each way: 150 × 18 leaves 144 × 12. Only the fill takes the
  // tint, so the track looks the same on both stats.
  Image& fill = kit::Picture(scene, "Fill", &bar.transform(), Anchor::Stretch, {0, 0}, {-6, -6},
                             scene.resources.LoadSprite("UI/Buttons/BarFill"), tint);
  fill.raycastTarget = false;
  slider.fillRect = fill.gameObject().GetComponent<RectTransform>();
  return slider;
}

// Fixes the anchor to Top, so the y of `at` is negative and counts down from the parent's top
// edge. It takes only a Key, so text made here follows the language.
Text& Caption(Scene& scene, Transform* parent, const std::string& name, Vec2 at, Vec2 size,
              const kit::Key& text, int fontSize, Color color = Color::White()) {
  return kit::Label(scene, name, parent, Anchor::Top, at, size, text, fontSize, color);
}

// Builds the card as a template without a parent, and is passed to AddPrefab by BuildShop. It
// knows no hero: the picture has no sprite, the name is empty and the prices are placeholders.
// UIItemCharacter receives pointers to the parts that differ from hero to hero; no listener is
// attached here.
GameObject& BuildCard(Scene& scene) {
  auto& res = scene.resources;
  GameObject& card =
      kit::Rect(scene, "UIItemCharacter", nullptr, Anchor::Center, {0, 0}, kCardSize);
  Transform* c = &card.transform();
  kit::Picture(scene, "Panel", c, Anchor::Stretch, {0, 0}, {0, 0},
               res.LoadSprite("UI/Buttons/Panel"))
      .raycastTarget = false;
  auto& item = card.AddComponent<UIItemCharacter>();
  item.ImItem = &kit::Picture(scene, "ImItem", c, Anchor::Top, {0, -78}, {116, 116}, nullptr);
  item.ImItem->raycastTarget = false;
  item.nameCharacter =
      &kit::Label(scene, "nameCharacter", c, Anchor::Top, {0, -155}, {170, 30}, "", 22, kGold);
  item.nameCharacter->shrinkToFit = true;
  Caption(scene, c, "txtHealth", {0, -183}, {170, 22}, kit::Key("Health"), 16);
  item.SliderHealth = &StatBar(scene, c, "SliderHealth", -204, {0.24f, 0.8f, 0.42f, 1});
  Caption(scene, c, "txtDamage", {0, -228}, {170, 22}, kit::Key("Damage"), 16);
  item.SliderDamage = &StatBar(scene, c, "SliderDamage", -249, {0.94f, 0.24f, 0.29f, 1});
  // "1" fills the text's "{0}" until a real level is set.
  item.txtLevel =
      &Caption(scene, c, "txtLevel", {0, -280}, {170, 28}, kit::Key("Level", {"1"}), 22);

  const Sprite* secondary = res.LoadSprite("UI/Buttons/Secondary");
  // The word on top, the price under it: a player always sees what a level costs.
  item.btUpgrade =
      &kit::MakeButton(scene, "btUpgrade", c, Anchor::Top, {0, -326}, {160, 60}, secondary);
  Transform* up = &item.btUpgrade->transform();
  // The button was made without a caption, so its two lines are children of their own. In its 60
  // units the word covers 4 to 28 from the top and the price 28 to 56, so neither can grow taller
  // without touching the other.
  kit::Label(scene, "txtUpgrade", up, Anchor::Top, {0, -16}, {150, 24}, kit::Key("Upgrade"), 17)
      .shrinkToFit = true;
  kit::Picture(scene, "imGold", up, Anchor::Bottom, {-42, 18}, {24, 24},
               res.LoadSprite("UI/Icons/Gold"))
      .raycastTarget = false;
  item.txtGoldUpgrade =
      &kit::Label(scene, "txtGoldUpgrade", up, Anchor::Bottom, {14, 18}, {92, 28}, "100", 20);
  item.txtGoldUpgrade->shrinkToFit = true;

  // One of three stands in the bottom slot: buy, equip, or the in-use marker.
  item.btBuyItem = &kit::MakeButton(scene, "btBuyItem", c, Anchor::Top, {0, -388}, {160, 58},
                                    res.LoadSprite("UI/Buttons/Primary"));
  kit::Picture(scene, "imGem", &item.btBuyItem->transform(), Anchor::Left, {32, 2}, {30, 30},
               res.LoadSprite("UI/Icons/Gem"))
      .raycastTarget = false;
  item.txtGemUnlock = &kit::Label(scene, "txtGemUnlock", &item.btBuyItem->transform(),
                                  Anchor::Center, {14, 2}, {100, 40}, "0", 24);
  item.txtGemUnlock->shrinkToFit = true;
  // Same place and size as btBuyItem, as is btEquipped below, so changing from one to another does
  // not shift the card.
  item.btEquip = &kit::MakeButton(scene, "btEquip", c, Anchor::Top, {0, -388}, {160, 58}, secondary,
                                  kit::Key("Equip"), 24);
  item.btEquipped = &kit::MakeButton(scene, "btEquipped", c, Anchor::Top, {0, -388}, {160, 58},
                                     res.LoadSprite("UI/Buttons/Row"), kit::Key("InUse"), 24);
  // The marker is a button only for its look; it must not react to a press.
  item.btEquipped->interactable = false;
  item.txtMessage =
      &kit::Label(scene, "txtMessage", c, Anchor::Bottom, {0, 16}, {176, 24}, "", 17, kWarn);
  // The message has one line, 176 wide in a 180 card, so a long one shrinks to stay inside.
  item.txtMessage->shrinkToFit = true;
  return card;
}

}  // namespace

// Adds the SHOP button, then the panel it opens, then the card loader, and hides the panel last.
// The panel is created after the button, on the same canvas, so its shade lies over it. What is
// built under the panel is hidden and shown with it.
void BuildShop(Scene& scene, GameObject& menuCanvas, bool devTools) {
  auto& res = scene.resources;
  Transform* root = &menuCanvas.transform();
  Button& open = kit::MakeButton(scene, "btShop", root, Anchor::BottomRight, {-330, 95}, {220, 76},
                                 res.LoadSprite("UI/Buttons/Secondary"), kit::Key("Shop"), 30);
  GameObject& shop = kit::Rect(scene, "PanelShop", root, Anchor::Stretch, {0, 0}, {0, 0});
  // The listeners copy this pointer, so they do not depend on this function's locals when a tap
  // comes later.
  GameObject* panel = &shop;
  open.AddListener([panel] { panel->SetActive(true); });

  Transform* s = &shop.transform();
  // The shade takes every tap around the shop while it is open.
  kit::Picture(scene, "Shade", s, Anchor::Stretch, {0, 0}, {0, 0}, nullptr, {0, 0, 0, 0.6f});
  // On the 1280 × 720 design canvas this leaves 40 units at the sides and 60 above and below.
  GameObject& frame = kit::Rect(scene, "Frame", s, Anchor::Center, {0, 0}, {1200, 600});
  Transform* f = &frame.transform();
  kit::Picture(scene, "Panel", f, Anchor::Stretch, {0, 0}, {0, 0},
               res.LoadSprite("UI/Buttons/Panel"));
  kit::Label(scene, "txtShop", f, Anchor::Top, {0, -44}, {400, 50}, kit::Key("Heroes"), 40, kGold);
  // The balances, left of the title: the menu's wallet is under the shade.
  kit::Picture(scene, "imGold", f, Anchor::TopLeft, {60, -46}, {36, 36},
               res.LoadSprite("UI/Icons/Gold"))
      .raycastTarget = false;
  // The top row is packed from the left: the gold text covers 85 to 185, the gem icon 197 to 233
  // and the gem text 240 to 340, and the title's box starts at 400. Shrinking keeps a long balance
  // in its own room.
  Text& gold =
      kit::Label(scene, "txtGold", f, Anchor::TopLeft, {135, -46}, {100, 40}, "0", 26, kGold);
  gold.alignment = Text::Align::Left;
  gold.shrinkToFit = true;
  kit::Picture(scene, "imGem", f, Anchor::TopLeft, {215, -46}, {36, 36},
               res.LoadSprite("UI/Icons/Gem"))
      .raycastTarget = false;
  Text& gem = kit::Label(scene, "txtGem", f, Anchor::TopLeft, {290, -46}, {100, 40}, "0", 26, kSky);
  gem.alignment = Text::Align::Left;
  gem.shrinkToFit = true;
  Button& close = kit::MakeButton(scene, "btCloseShop", f, Anchor::TopRight, {-50, -45}, {70, 70},
                                  res.LoadSprite("UI/Buttons/Round"), kit::Key("Close"), 30);
  close.AddListener([panel] { panel->SetActive(false); });

  // Starts 100 below the frame's top, under the close button that ends at 80. Its 460 units of
  // height hold a 450 card with 10 to spare.
  GameObject& content = kit::Rect(scene, "Content", f, Anchor::Center, {0, -30}, {1160, 460});
  auto& loader = shop.AddComponent<LoadAllItemCharacter>();
  loader.Content = &content.transform();
  // BuildCard is registered under a name, and the loader keeps the address of the resulting prefab
  // as the template for its cards.
  loader.ItemTemplate = &scene.AddPrefab("UIItemCharacter", BuildCard);
  loader.txtGold = &gold;
  loader.txtGem = &gem;
  // Close doubles as the panel's cancel button, so the listener that hides the panel is written
  // once.
  shop.AddComponent<ModalPanel>().cancelButton = &close;
  shop.SetActive(false);
  // The test grant (absolute 10000 gold, 5000 gems), for trying the shop out: only for the
  // developer (--dev-tools), so a player's build has no free gold.
  if (!devTools) return;
  // Reached only with devTools, so whatever every build needs belongs above the return. The button
  // hangs in the frame and is therefore hidden with the shop, though it is made after the panel
  // was switched off.
  Button& grant =
      kit::MakeButton(scene, "AddGoldGemTesst", f, Anchor::TopRight, {-200, -46}, {150, 48},
                      res.LoadSprite("UI/Buttons/Secondary"), kit::Key("TestGrant"), 18);
  LoadAllItemCharacter* shopCards = &loader;
  grant.AddListener([shopCards] {
    if (MenuControl::Instance) MenuControl::Instance->AddGoldGemTesst();
    // Runs after the grant, so the refresh works from the new balances; it runs even when there is
    // no MenuControl.
    shopCards->RefreshAll();
  });
}

}  // namespace arena
