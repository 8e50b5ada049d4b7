// The consent dialog over everything at first launch: the agreement's title and a short
// text, a link to the agreement, AGREE and DECLINE.
#include <string>

#include "ads/PrivacyConsent.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ModalPanel.h"
#include "platform/ui/Text.h"
#include "scene/SceneKit.h"
#include "scene/SceneParts.h"

namespace arena {
namespace {

using kit::Anchor;

/// Every text the player reads in the dialog, by its key in the string tables.
struct PrivacyTexts {
  const char* title = "PrivacyTitle";
  /// One line each: a label draws one line.
  const char* body[3] = {"PrivacyBody1", "PrivacyBody2", "PrivacyBody3"};
  const char* link = "PrivacyLink";
  const char* agree = "PrivacyAgree";
  const char* decline = "PrivacyDecline";
};

}  // namespace

void BuildPrivacyPanel(Scene& scene) {
  const PrivacyTexts texts;
  // Above the menu, the pause panel and the popups; below the ads, which cannot show yet.
  GameObject& canvas = kit::ScreenCanvas(scene, "CanvasPrivacy", 30);
  auto& consent = canvas.AddComponent<PrivacyConsent>();
  Transform* root = &canvas.transform();
  GameObject& panel = kit::Rect(scene, "PanelPrivacy", root, Anchor::Stretch, {0, 0}, {0, 0});
  Transform* p = &panel.transform();
  kit::Picture(scene, "Shade", p, Anchor::Stretch, {0, 0}, {0, 0}, nullptr, {0, 0, 0, 0.75f});
  kit::Picture(scene, "Panel", p, Anchor::Center, {0, 0}, {820, 520},
               scene.resources.LoadSprite("UI/Buttons/Panel"));
  kit::Label(scene, "txtPrivacyTitle", p, Anchor::Center, {0, 195}, {740, 64},
             kit::Key(texts.title), 46, {1, 0.85f, 0.35f, 1});
  for (int i = 0; i < 3; ++i)
    kit::Label(scene, "txtPrivacy" + std::to_string(i + 1), p, Anchor::Center,
               {0, 100.f - 42.f * static_cast<float>(i)}, {760, 40}, kit::Key(texts.body[i]), 26);
  const Sprite* secondary = scene.resources.LoadSprite("UI/Buttons/Secondary");
  const Sprite* primary = scene.resources.LoadSprite("UI/Buttons/Primary");
  kit::MakeButton(scene, "btPrivacyLink", p, Anchor::Center, {0, -60}, {440, 58}, secondary,
                  kit::Key(texts.link), 26)
      .AddListener([&consent] { consent.ClickPrivacyLink(); });
  kit::MakeButton(scene, "btDecline", p, Anchor::Center, {-170, -175}, {260, 84}, secondary,
                  kit::Key(texts.decline), 32)
      .AddListener([&consent] { consent.ClickDecline(); });
  Button& agree = kit::MakeButton(scene, "btAgree", p, Anchor::Center, {170, -175}, {260, 84},
                                  primary ? primary : secondary, kit::Key(texts.agree), 32);
  agree.AddListener([&consent] { consent.ClickAgree(); });
  // It holds like every panel; keys start on AGREE, and Esc chooses nothing for the player; nor
  // does a blind Enter or pad A: the first one only shows the ring on AGREE.
  auto& holds = panel.AddComponent<ModalPanel>();
  holds.firstFocus = &agree.gameObject();
  holds.pressShowsFirst = true;
  panel.SetActive(false);  // until the consent component knows it must ask
  consent.PanelPrivacy = &panel;

  // The menu's notice that a video needs the agreement (made with the menu, under its panels).
  consent.NoticeNoConsent = scene.Find("CanvastMenu/NoticeNoConsent");
}

}  // namespace arena
