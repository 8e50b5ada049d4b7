// Texts that fit in both languages: on every screen and panel, each label drawn in the game's
// font stays inside the box it was given, in width and height (a larger text would run over its
// button's edge, into its neighbour or be cut), in English and in Chinese.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "match/AutoAddEnemy.h"
#include "menu/GameOptions.h"
#include "menu/QuestControl.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Sdl.h"
#include "platform/render/FontCache.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Locale.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiInput.h"
#include "platform/ui/UiSpace.h"
#include "scene/GameScene.h"

namespace arena {
namespace {

std::string Path(const GameObject& o) {
  std::string p = o.name;
  for (Transform* t = o.transform().parent(); t; t = t->parent())
    p = t->gameObject().name + "/" + p;
  return p;
}

TEST(TextFit, EveryLabelStaysInsideItsBoxInEveryLanguage) {
  Log::SetEcho(false);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ASSERT_NE(renderer, nullptr) << SDL_GetError();
  {
    FontCache fonts(renderer);
    ASSERT_TRUE(fonts.Ok());
    for (const std::string& language : Locale::Languages()) {
      SCOPED_TRACE(language);
      Scene scene;
      scene.System<Locale>().runLanguage = language;
      BuildGameScene(scene);
      scene.Tick(1.f / 60);
      for (const char* panel :
           {"PanelShop", "PanelVideos", "PanelFail", "MainMenuGO", "agePanel", "PanelPrivacy"})
        if (GameObject* p = scene.Find(panel)) p->SetActive(true);
      AutoAddEnemy::Instance->CanvastControl->SetActive(true);
      scene.Tick(1.f / 60);
      UiInput& ui = scene.System<UiInput>();
      const float ppc = PixelsPerCanvasUnit(scene);
      int checked = 0;
      auto check = [&] {
        for (const UiNode& n : ui.DrawOrder()) {
          if (n.canvas->renderMode == Canvas::Mode::World) continue;
          const GameObject& o = n.rect->gameObject();
          auto* t = o.GetComponent<Text>();
          if (!t || !t->Drawn() || t->text.empty()) continue;
          // Lines that wrap, and names and numbers that shrink to their box, fit by how they
          // are drawn; the tables' texts must fit at their own size.
          if (t->wrap || (t->shrinkToFit && t->key().empty())) continue;
          const int px =
              static_cast<int>(std::lround(t->fontSize * std::fabs(n.frame.scale.y) * ppc));
          const SDL_Point size = fonts.Measure(t->text, px);
          constexpr float kSlack = 2.f;  // the outline's stroke
          EXPECT_LE(static_cast<float>(size.x), n.screen.w + kSlack)
              << Path(o) << " \"" << t->text << "\" is " << size.x << " px wide in a " << n.screen.w
              << " px box";
          EXPECT_LE(static_cast<float>(size.y), n.screen.h + kSlack)
              << Path(o) << " \"" << t->text << "\" is " << size.y << " px tall in a " << n.screen.h
              << " px box";
          ++checked;
        }
      };
      check();
      // The other state of every toggle, and the longest texts some labels show at times.
      GameOptions& options = *GameOptions::Instance;
      options.ClickSound();
      options.ClickMusic();
      options.ClickFrameCap();
      options.ClickShake();
      options.ClickRumble();
      for (const auto& o : scene.objects())
        if (o->name == "txtMessage") o->GetComponent<Text>()->SetKey("NotEnoughGems");
      auto* quest = scene.Find("QuestControl")->GetComponent<QuestControl>();
      // Every quest the pool can draw.
      ASSERT_FALSE(quest->arrQuest.empty());
      for (const auto& definition : quest->arrQuest) {
        definition.ToRecord().Store(scene.settings);
        quest->GetInforQuest();
        ASSERT_NE(quest->txtInforQuest->key(), "");
        check();
      }
      EXPECT_GT(checked, 30);
    }
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}

}  // namespace
}  // namespace arena
