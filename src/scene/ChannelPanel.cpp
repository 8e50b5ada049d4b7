// The ad manager, the channel bridge and the channel panel of the menu: the buttons each
// distribution channel wants, its age-rating images, and the age-rating panel.
#include "ads/AdMander.h"
#include "ads/AdsManager.h"
#include "ads/PlatformButtons.h"
#include "menu/MenuControl.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/ModalPanel.h"
#include "platform/ui/Text.h"
#include "scene/SceneKit.h"
#include "scene/SceneParts.h"
#include "scene/Tuning.h"

namespace arena {

using kit::Anchor;

void BuildAdsAndBridge(Scene& scene) {
  // The bridge tells the host its name when it wakes, before any panel asks the host.
  scene.CreateObject("AdMander").AddComponent<AdMander>();
  auto& ads = scene.CreateObject("AdsManager").AddComponent<AdsManager>();
  Tune(scene, ads, "AdsManager");
  for (const char* name : {"CanvastMenu", "CanvastControl"})
    if (GameObject* c = scene.Find(name))
      ads.keepClearOfBanner.push_back(c->GetComponent<Canvas>());
}

void BuildChannelPanel(Scene& scene, GameObject& menuCanvas) {
  Transform* root = &menuCanvas.transform();
  const Sprite* secondary = scene.resources.LoadSprite("UI/Buttons/Secondary");
  const Sprite* round = scene.resources.LoadSprite("UI/Buttons/Round");

  GameObject& panel =
      kit::Rect(scene, "PlatformButtons", root, Anchor::BottomLeft, {120, 160}, {200, 280});
  auto& buttons = panel.AddComponent<PlatformButtons>();
  Transform* column = &panel.transform();
  // The channel's own words: the stores ask for them as they are, in every language.
  auto button = [&](const char* name, float y, const char* caption) -> Button& {
    Button& b = kit::MakeButton(scene, name, column, Anchor::Bottom, {0, y}, {190, 60}, secondary,
                                kit::Key(caption), 24);
    b.gameObject().SetActive(false);  // until the channel is known
    return b;
  };
  Button& more = button("More", 220, "ChannelMore");
  Button& ccts = button("CCTS", 150, "ChannelAgeTip");
  Button& pa = button("PA", 80, "ChannelPrivacy");
  Button& cc = button("CC", 80, "ChannelAntiAddiction");
  more.AddListener([&buttons] { buttons.ClickMore(); });
  ccts.AddListener([&buttons] { buttons.ClickCCTS(); });
  pa.AddListener([&buttons] { buttons.ClickPA(); });
  cc.AddListener([&buttons] { buttons.ClickCC(); });
  buttons.More = &more.gameObject();
  buttons.CCTS = &ccts.gameObject();
  buttons.PA = &pa.gameObject();
  buttons.CC = &cc.gameObject();

  // The age-rating badges in the menu's corner.
  auto badge = [&](const char* name, Color color, const char* caption) -> GameObject& {
    Image& img =
        kit::Picture(scene, name, root, Anchor::BottomRight, {-80, 80}, {110, 110}, round, color);
    img.raycastTarget = false;
    kit::Label(scene, "txtAge", &img.transform(), Anchor::Stretch, {0, 0}, {0, 0}, caption, 38);
    img.gameObject().SetActive(false);
    return img.gameObject();
  };
  buttons.AgeImage_hw = &badge("AgeImage_hw", {0.3f, 0.75f, 0.35f, 1}, "8+");
  buttons.AgeImage_vivo = &badge("AgeImage_vivo", {0.3f, 0.55f, 0.95f, 1}, "8+");

  // The ad buttons: the menu's rewarded-ad offer on every channel but huawei, which gets
  // its own offer in the same place.
  if (GameObject* gift = scene.Find("CanvastMenu/ClickShowPanelVIdeos"))
    buttons.ADButton.push_back(gift);
  Button& giftHw = kit::MakeButton(scene, "btVideosHw", root, Anchor::Center, {-270, 20}, {240, 84},
                                   secondary, kit::Key("ChannelVideoReward"), 28);
  giftHw.AddListener([] {
    if (MenuControl::Instance) MenuControl::Instance->ClickShowPanelVIdeos();
  });
  giftHw.gameObject().SetActive(false);
  buttons.ADButton_hw.push_back(&giftHw.gameObject());

  // The age-rating panel over the whole menu, shown once per run on huawei.
  GameObject& age = kit::Rect(scene, "agePanel", root, Anchor::Stretch, {0, 0}, {0, 0});
  kit::Picture(scene, "Shade", &age.transform(), Anchor::Stretch, {0, 0}, {0, 0}, nullptr,
               {0, 0, 0, 0.6f});
  kit::Picture(scene, "Panel", &age.transform(), Anchor::Center, {0, 0}, {720, 420},
               scene.resources.LoadSprite("UI/Buttons/Panel"));
  kit::Label(scene, "txtAgeTitle", &age.transform(), Anchor::Center, {0, 140}, {600, 60},
             kit::Key("ChannelAgeTip"), 44, {1, 0.85f, 0.35f, 1});
  buttons.ageText =
      &kit::Label(scene, "ageText", &age.transform(), Anchor::Center, {0, 10}, {640, 160}, "", 30);
  buttons.ageText->wrap = true;  // the host's text, of any length, stays on the panel
  Button& close = kit::MakeButton(scene, "btCloseAgePanel", &age.transform(), Anchor::Center,
                                  {0, -140}, {240, 80}, secondary, kit::Key("ChannelAgeGotIt"), 30);
  GameObject* agePanel = &age;
  close.AddListener([agePanel] { agePanel->SetActive(false); });
  kit::MakeButton(scene, "btCloseAgePanelX", &age.transform(), Anchor::Center, {320, 170}, {70, 70},
                  round, kit::Key("Close"), 30)
      .AddListener([agePanel] { agePanel->SetActive(false); });
  auto& holds = age.AddComponent<ModalPanel>();
  holds.cancelButton = &close;
  holds.firstFocus = &close.gameObject();
  age.SetActive(false);
  buttons.agePanel = &age;
}

}  // namespace arena
