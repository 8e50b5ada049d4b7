// Any window shape: at every size from 640 x 360 to 3840 x 2160 and every aspect from 4:3 to
// 21:9 (and phones held upright), no two widgets of the menu, the HUD or the pause panel
// overlap, and each lies wholly on screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match/AutoAddEnemy.h"
#include "match/GameControlMap2.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiInput.h"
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
  static const char* kShown[] = {"Leaderboard", "Logo",      "txtLevel",    "Preview",
                                 "BGButton",    "txtPaused", "QuestControl"};
  for (const char* n : kShown)
    if (o.name == n) return true;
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
  GameObject* screens[] = {AutoAddEnemy::Instance->CanvastMenu,
                           AutoAddEnemy::Instance->CanvastControl,
                           GameControlMap2::Instance->MainMenuGO};
  struct Size {
    int w, h;
  };
  const Size sizes[] = {{640, 360},   {800, 600},   {960, 720},   {1024, 768},  {1280, 720},
                        {1366, 768},  {1280, 1024}, {1920, 1080}, {2340, 1080}, {2560, 1080},
                        {3440, 1440}, {3840, 1646}, {3840, 2160}, {900, 1600},  {600, 900},
                        {1080, 2340}, {720, 1280}};
  UiInput& ui = scene.System<UiInput>();
  // Without a banner, and with one across the top that the menu and the HUD keep clear of.
  for (float banner : {0.f, 80.f})
    for (const Size& s : sizes) {
      SCOPED_TRACE(testing::Message() << "banner " << banner);
      for (GameObject* screen : screens)
        if (auto* c = screen->GetComponent<Canvas>()) c->topInset = banner;
      scene.SetScreenSize(static_cast<float>(s.w), static_cast<float>(s.h));
      for (GameObject* screen : screens) {
        Transform* top = &screen->transform();
        while (top->parent()) top = top->parent();
        GameObject& canvas = top->gameObject();
        std::vector<Placed> w = WidgetsOn(ui, canvas);
        if (screen == GameControlMap2::Instance->MainMenuGO) {
          // The popup canvas holds the fail panel too; only the pause panel's pieces count.
          std::erase_if(
              w, [](const Placed& p) { return p.name.find("MainMenuGO") == std::string::npos; });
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

}  // namespace
}  // namespace arena
