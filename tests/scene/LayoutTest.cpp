// Any window shape: at every size from 640 x 360 to 3840 x 2160 and every aspect from 4:3 to
// 21:9 (and phones held upright), no two widgets of the menu, the HUD or the pause panel
// overlap, and each lies wholly on screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WindowShapes.h"
#include "match/AutoAddEnemy.h"
#include "match/GameControlMap2.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/FontCache.h"
#include "platform/render/ScenePainter.h"
#include "platform/render/Video.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiInput.h"
#include "platform/ui/UiSpace.h"
#include "scene/GameScene.h"

namespace arena {
namespace {

struct Placed {
  std::string name;
  PixelRect r;
};

/// What a player sees as one thing: every button, field and bar, and the pieces that are
/// not buttons but must not be covered (the board, the logo, the skin preview, the stick, the
/// quest panel).
bool IsWidget(const GameObject& o) {
  static const char* kShown[] = {"Leaderboard", "Logo",         "txtLevel", "Preview", "BGButton",
                                 "txtPaused",   "QuestControl", "txtFail",  "NewBest"};
  for (const char* n : kShown)
    if (o.name == n) return true;
  // The fail panel's results: every caption and every number.
  static const char* kResults[] = {"txtScoreFinal", "txtKills", "txtTimeAlive", "txtBestScore",
                                   "txtGoldEarned"};
  for (const char* n : kResults)
    if (o.name == n || o.name == std::string("cap") + n) return true;
  return o.GetComponent<Button>() || o.GetComponent<InputField>() || o.GetComponent<Slider>();
}

std::string Path(const GameObject& o) {
  std::string p = o.name;
  for (Transform* t = o.transform().parent(); t; t = t->parent())
    p = t->gameObject().name + "/" + p;
  return p;
}

std::vector<Placed> WidgetsOn(UiInput& ui, const GameObject& canvas) {
  std::vector<Placed> out;
  for (const UiNode& n : ui.DrawOrder()) {
    GameObject& o = n.rect->gameObject();
    if (&n.canvas->gameObject() != &canvas || !IsWidget(o)) continue;
    // A button on a panel counts; the panel's own pieces inside a widget do not.
    bool insideWidget = false;
    for (Transform* t = o.transform().parent(); t; t = t->parent())
      if (IsWidget(t->gameObject())) insideWidget = true;
    if (!insideWidget) out.push_back({Path(o), n.screen});
  }
  return out;
}

bool Overlap(const PixelRect& a, const PixelRect& b) {
  constexpr float kSlack = 0.5f;  // shared edges are fine
  return a.x + a.w > b.x + kSlack && b.x + b.w > a.x + kSlack && a.y + a.h > b.y + kSlack &&
         b.y + b.h > a.y + kSlack;
}

TEST(Layout, NoWidgetsOverlapOrLeaveTheScreenAtAnyWindowShape) {
  Log::SetEcho(false);
  Scene scene;
  BuildGameScene(scene);
  scene.Tick(1.f / 60);
  // Every screen at once; each canvas is checked on its own.
  AutoAddEnemy::Instance->CanvastControl->SetActive(true);
  GameControlMap2::Instance->MainMenuGO->SetActive(true);
  GameControlMap2::Instance->PanelFail->SetActive(true);
  scene.Find("CanvasPopup/PanelFail/NewBest")->SetActive(true);
  GameObject* screens[] = {
      AutoAddEnemy::Instance->CanvastMenu, AutoAddEnemy::Instance->CanvastControl,
      GameControlMap2::Instance->MainMenuGO, GameControlMap2::Instance->PanelFail};
  UiInput& ui = scene.System<UiInput>();
  // Without a banner, and with one across the top that the menu and the HUD keep clear of.
  for (float banner : {0.f, 80.f})
    for (const test::Size& s : test::kWindowShapes) {
      SCOPED_TRACE(testing::Message() << "banner " << banner);
      for (GameObject* screen : screens)
        if (auto* c = screen->GetComponent<Canvas>()) c->topInset = banner;
      scene.SetScreenSize(static_cast<float>(s.w), static_cast<float>(s.h));
      for (GameObject* screen : screens) {
        Transform* top = &screen->transform();
        while (top->parent()) top = top->parent();
        GameObject& canvas = top->gameObject();
        std::vector<Placed> w = WidgetsOn(ui, canvas);
        if (screen->transform().parent()) {
          // The popup canvas holds the fail panel and the pause panel; each is checked alone.
          const std::string panel = screen->name;
          std::erase_if(w,
                        [&](const Placed& p) { return p.name.find(panel) == std::string::npos; });
        }
        ASSERT_GE(w.size(), 3u) << screen->name;
        for (size_t i = 0; i < w.size(); ++i) {
          const PixelRect& r = w[i].r;
          EXPECT_TRUE(r.x >= -0.5f && r.y >= -0.5f && r.x + r.w <= s.w + 0.5f &&
                      r.y + r.h <= s.h + 0.5f)
              << w[i].name << " leaves a " << s.w << "x" << s.h << " screen";
          for (size_t j = i + 1; j < w.size(); ++j)
            EXPECT_FALSE(Overlap(w[i].r, w[j].r))
                << w[i].name << " overlaps " << w[j].name << " at " << s.w << "x" << s.h;
        }
      }
    }
}

TEST(Layout, LongNamesBalancesAndQuestTextsStayInsideTheirBoxes) {
  Log::SetEcho(false);
  Scene scene;
  BuildGameScene(scene);
  scene.Tick(1.f / 60);
  auto video = Video::OpenHeadless();
  ASSERT_TRUE(video);
  FontCache fonts(video->Renderer());
  ASSERT_TRUE(fonts.Ok());
  const std::string quest(45, 'M');
  const std::string name(16, 'W');
  const std::string balance = "2147483647";
  struct Case {
    const char* path;
    std::string text;
  } cases[] = {
      {"CanvastMenu/QuestControl/txtInforQuest", quest},
      {"CanvastMenu/inputName/Text", name},
      {"CanvastMenu/inputName/Placeholder", name},
      {"CanvastMenu/GoldGemControl/txtGold", balance},
      {"CanvastMenu/GoldGemControl/txtGem", balance},
      {"CanvastMenu/PanelShop/Frame/txtGold", balance},
      {"CanvastMenu/PanelShop/Frame/txtGem", balance},
      {"CanvastMenu/PanelShop/Frame/Content/ItemWonderWoman/nameCharacter", name},
      {"CanvastMenu/PanelShop/Frame/Content/ItemBatMan/btUpgrade/txtGoldUpgrade", "214748364700"},
      {"CanvastControl/Leaderboard/RowPlayer/txtnamePlayer", name},
      {"CanvasPopup/PanelFail/txtScoreFinal", balance},
      {"CanvasPopup/PanelFail/txtGoldEarned", balance},
  };
  // The shop and the fail panel are hidden at launch; their boxes are laid out when shown.
  scene.Find("CanvastMenu/PanelShop")->SetActive(true);
  scene.Find("CanvasPopup/PanelFail")->SetActive(true);
  AutoAddEnemy::Instance->CanvastControl->SetActive(true);
  scene.Tick(1.f / 60);  // the shop makes its cards when it first shows
  for (const Case& c : cases) {
    GameObject* o = scene.Find(c.path);
    ASSERT_NE(o, nullptr) << c.path;
    o->GetComponent<Text>()->text = c.text;
  }
  UiInput& ui = scene.System<UiInput>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    Text& text = *scene.Find(c.path)->GetComponent<Text>();
    const UiNode* node = nullptr;
    for (const UiNode& n : ui.DrawOrder())
      if (&n.rect->gameObject() == &text.gameObject()) node = &n;
    ASSERT_NE(node, nullptr);
    const float ppu = PixelsPerCanvasUnit(scene) * std::fabs(node->frame.scale.y);
    const LabelFit fit = FitLabel(fonts, text, node->screen.w, ppu);
    ASSERT_NE(fit.texture, nullptr);
    EXPECT_LE(fit.w, node->screen.w + 0.5f) << "drawn " << fit.w << " wide";
    EXPECT_LE(fit.h, node->screen.h + 0.5f) << "drawn " << fit.h << " tall";
    text.shrinkToFit = false;
    EXPECT_GT(FitLabel(fonts, text, node->screen.w, ppu).w, node->screen.w)
        << "the case is long enough to need shrinking";
  }
}

TEST(Layout, TheShopsScaledLabelsComeResampledAndASteadyShopAsksTheFontNothing) {
  // At 2560x1080 the cards' names are drawn at 97 % of their 34 px raster: kept resampled,
  // they must not be measured again by the font, nor rendered again, frame after frame.
  Log::SetEcho(false);
  Scene scene;
  BuildGameScene(scene);
  scene.SetScreenSize(2560, 1080);
  scene.Find("CanvastMenu/PanelShop")->SetActive(true);
  auto video = Video::OpenHeadless(2560, 1080);
  ASSERT_TRUE(video);
  ScenePainter painter(*video);
  for (int i = 0; i < 4; ++i) {
    scene.Tick(1.f / 60);
    painter.Paint(scene);
    video->EndFrame();
  }
  FontCache& fonts = painter.Fonts();
  ASSERT_TRUE(fonts.Resamples());
  const size_t rendered = fonts.RenderCount(), measured = fonts.MeasureCount();
  const TextTexture name = fonts.RenderResampled("BatMan", 34, 0, 33.f / 34.f);
  EXPECT_EQ(fonts.RenderCount(), rendered) << "the card's name is held resampled";
  EXPECT_NE(name.texture, nullptr);
  for (int i = 0; i < 4; ++i) {
    scene.Tick(1.f / 60);
    painter.Paint(scene);
    video->EndFrame();
  }
  EXPECT_EQ(fonts.RenderCount(), rendered);
  EXPECT_EQ(fonts.MeasureCount(), measured);
}

TEST(Layout, SmallTextIsDrawnAtTheSizeItWasRasteredAtOnEveryWindowShape) {
  // A nearest-neighbour scale of a few percent drops or doubles a pixel row of small glyphs
  // ("HEALTH" read "HCALTH" on the shop's cards in a 1000x700 window).
  Log::SetEcho(false);
  Scene scene;
  BuildGameScene(scene);
  scene.Find("CanvastMenu/PanelShop")->SetActive(true);
  scene.Tick(1.f / 60);  // the shop makes its cards when it first shows
  auto video = Video::OpenHeadless();
  ASSERT_TRUE(video);
  FontCache fonts(video->Renderer());
  ASSERT_TRUE(fonts.Ok());
  UiInput& ui = scene.System<UiInput>();
  for (const test::Size& s : {test::Size{1000, 684}, test::Size{800, 600}, test::Size{720, 405},
                              test::Size{1366, 768}, test::Size{2560, 1080}}) {
    scene.SetScreenSize(static_cast<float>(s.w), static_cast<float>(s.h));
    int small = 0;
    for (const UiNode& n : ui.DrawOrder()) {
      const Text* text = n.rect->gameObject().GetComponent<Text>();
      if (!text || text->text.empty()) continue;
      const float ppu = PixelsPerCanvasUnit(scene) * std::fabs(n.frame.scale.y);
      const LabelFit fit = FitLabel(fonts, *text, n.screen.w, ppu);
      if (!fit.texture || fit.px > 32) continue;
      ++small;
      EXPECT_EQ(fit.scale, 1.f) << Path(n.rect->gameObject()) << " \"" << text->text << "\" at "
                                << s.w << "x" << s.h << ": rastered at " << fit.px << " px";
    }
    EXPECT_GT(small, 10) << s.w << "x" << s.h;
  }
}

TEST(Layout, TheHostsAgeTextOfAnyLengthWrapsInsideItsPanel) {
  Log::SetEcho(false);
  Scene scene;
  BuildGameScene(scene);
  scene.Find("agePanel")->SetActive(true);
  scene.Tick(1.f / 60);
  auto video = Video::OpenHeadless();
  ASSERT_TRUE(video);
  FontCache fonts(video->Renderer());
  ASSERT_TRUE(fonts.Ok());
  std::string chinese, latin;
  while (chinese.size() < 18000 * 3) chinese += "\xE9\x80\x82\xE9\xBE\x84\xE6\x8F\x90\xE7\xA4\xBA";
  while (latin.size() < 18000) latin += "Suitable for players aged 8 and over. ";
  GameObject* age = scene.Find("ageText");
  ASSERT_NE(age, nullptr);
  Text& text = *age->GetComponent<Text>();
  ASSERT_TRUE(text.wrap);
  UiInput& ui = scene.System<UiInput>();
  for (const std::string& t : {chinese.substr(0, 600), chinese, latin.substr(0, 200), latin}) {
    SCOPED_TRACE(t.size());
    text.text = t;
    const UiNode* node = nullptr;
    const UiNode* panel = nullptr;
    for (const UiNode& n : ui.DrawOrder()) {
      if (&n.rect->gameObject() == &text.gameObject()) node = &n;
      const Transform* up = n.rect->gameObject().transform().parent();
      if (n.rect->gameObject().name == "Panel" && up && up->gameObject().name == "agePanel")
        panel = &n;
    }
    ASSERT_NE(node, nullptr);
    ASSERT_NE(panel, nullptr);
    const float ppu = PixelsPerCanvasUnit(scene) * std::fabs(node->frame.scale.y);
    const std::string lines = WrapLabel(fonts, text, node->screen.w, node->screen.h, ppu);
    const LabelFit fit = FitLabel(fonts, text, node->screen.w, ppu, &lines);
    ASSERT_NE(fit.texture, nullptr);
    EXPECT_LE(fit.w, node->screen.w + 0.5f);
    EXPECT_LE(fit.h, node->screen.h + 0.5f);
    EXPECT_LE(node->screen.w, panel->screen.w);
    EXPECT_LE(node->screen.h, panel->screen.h);
    EXPECT_NE(lines.find('\n'), std::string::npos) << "more than one line";
    EXPECT_LT(lines.size(), 2000u) << "only what shows is laid out";
  }
}

}  // namespace
}  // namespace arena
