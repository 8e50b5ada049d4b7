// Every panel of the game holds: with it open, a tap on each button it covers, and the keys
// and pad buttons, change nothing beneath it, and its shade is drawn over all of them.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/ScenarioRunner.h"
#include "controls/InputControlOffline.h"
#include "fighters/PlayerControlOffline.h"
#include "match/AutoAddEnemy.h"
#include "match/GameControlMap2.h"
#include "match/GamePause.h"
#include "menu/MenuControl.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Keys.h"
#include "platform/ui/ModalPanel.h"
#include "platform/ui/StandInAd.h"
#include "platform/ui/UiInput.h"
#include "scene/GameScene.h"

namespace arena {
namespace {

std::string PathOf(const GameObject& o) {
  std::string p = o.name;
  for (Transform* t = o.transform().parent(); t; t = t->parent())
    p = t->gameObject().name + "/" + p;
  return p;
}

struct PanelCase {
  const char* name;
  /// Opens the panel (the scene has run its launch frame and heard its channel).
  std::function<GameObject*(Scene&, ScenarioRunner&)> open;
};

GameObject* InMatch(Scene& scene) {
  MenuControl::Instance->ClickPlayGame();
  for (int i = 0; i < 30; ++i) scene.Tick(1.f / 60);
  return nullptr;
}

const PanelCase kPanels[] = {
    {"RewardVideos",
     [](Scene& s, ScenarioRunner&) {
       MenuControl::Instance->ClickShowPanelVIdeos();
       return s.Find("CanvastMenu/PanelVideos");
     }},
    {"HuaweiAge",
     [](Scene& s, ScenarioRunner& r) {
       r.RunLine("host PlatformChangeCallBack huawei", 1);
       return s.Find("CanvastMenu/agePanel");
     }},
    {"Shop",
     [](Scene& s, ScenarioRunner&) {
       s.Find("CanvastMenu/btShop")->GetComponent<Button>()->Click();
       return s.Find("CanvastMenu/PanelShop");
     }},
    {"Consent",
     [](Scene& s, ScenarioRunner&) {
       GameObject* p = s.Find("CanvasPrivacy/PanelPrivacy");
       if (p) p->SetActive(true);
       return p;
     }},
    {"StandInAd",
     [](Scene& s, ScenarioRunner&) {
       StandInAd::Look look;
       look.name = "TestAd";
       look.seconds = 60;
       look.endsByItself = false;
       return &StandInAd::Open(s, look, [](bool) {}).gameObject();
     }},
    {"Pause",
     [](Scene& s, ScenarioRunner&) {
       InMatch(s);
       GamePause::Instance->PauseMatch();
       return GameControlMap2::Instance->MainMenuGO;
     }},
    {"Fail",
     [](Scene& s, ScenarioRunner&) {
       InMatch(s);
       GameControlMap2::Instance->YouLost();
       return GameControlMap2::Instance->PanelFail;
     }},
};

class PanelsHold : public testing::TestWithParam<PanelCase> {};

TEST_P(PanelsHold, NothingUnderThePanelReactsToTapsKeysOrPads) {
  Log::SetEcho(false);
  Scene scene;
  BuildGameScene(scene);
  std::ostringstream out;
  ScenarioRunner runner(scene, out);
  for (int i = 0; i < 20; ++i) scene.Tick(1.f / 60);  // the channel's answer shows its buttons
  GameObject* panel = GetParam().open(scene, runner);
  ASSERT_NE(panel, nullptr);
  for (int i = 0; i < 3; ++i) scene.Tick(1.f / 60);
  ASSERT_TRUE(panel->activeInHierarchy());
  UiInput& ui = scene.System<UiInput>();
  ModalPanel* holds = panel->GetComponent<ModalPanel>();
  ASSERT_EQ(ui.TopPanel(), holds);

  // Every button shown on screen outside the panel counts its clicks.
  std::map<std::string, int> clicks;
  std::vector<GameObject*> covered;
  for (const UiNode& n : ui.DrawOrder()) {
    GameObject& o = n.rect->gameObject();
    auto* b = o.GetComponent<Button>();
    if (!b || o.transform().IsChildOf(panel->transform()) || n.screen.w <= 0) continue;
    const std::string path = PathOf(o);
    b->AddListener([&clicks, path] { ++clicks[path]; });
    covered.push_back(&o);
  }
  ASSERT_GE(covered.size(), 3u) << "the panel covers buttons";

  // The shade lies over all of them.
  const auto& order = ui.DrawOrder();
  size_t panelAt = 0;
  std::map<const GameObject*, size_t> at;
  for (size_t i = 0; i < order.size(); ++i) {
    at[&order[i].rect->gameObject()] = i;
    if (&order[i].rect->gameObject() == panel) panelAt = i;
  }
  for (GameObject* o : covered)
    EXPECT_LT(at[o], panelAt) << PathOf(*o) << " is drawn over the shade";

  auto* hud = InputControlOffline::Instance;
  const int punches = PlayerControlOffline::Instance->numAttack;
  for (GameObject* o : covered) {
    // Where one of the panel's own buttons lies over it, the tap is the panel's to take.
    GameObject* hit = ui.Raycast(*ui.ScreenCenter(*o));
    bool ownButton = false;
    for (GameObject* h = hit; h && h != panel;
         h = h->transform().parent() ? &h->transform().parent()->gameObject() : nullptr)
      if (h->GetComponent<Button>()) ownButton = true;
    if (ownButton) continue;
    ui.ClickAt(*o);
    scene.Tick(1.f / 60);
    for (const auto& [path, n] : clicks) EXPECT_EQ(n, 0) << path << " took a tap under the panel";
  }
  KeyState& keys = scene.System<Keys>().state;
  // The game's keys and pad buttons, then the ones that press inside the panel: none of them
  // reaches what lies beneath.
  for (Key k :
       {Key::Num1,  Key::Num2,  Key::Num3, Key::Q,      Key::E,     Key::R,     Key::F,
        Key::G,     Key::PadX,  Key::PadY, Key::PadLB,  Key::PadRB, Key::PadLT, Key::PadRT,
        Key::Up,    Key::Left,  Key::Down, Key::Right,  Key::Tab,   Key::PadUp, Key::PadDown,
        Key::Space, Key::Enter, Key::PadA, Key::Escape, Key::PadB}) {
    keys.Press(k);
    scene.Tick(1.f / 60);
    keys.Release(k);
    scene.Tick(1.f / 60);
    // Pressed or closed from inside (an ad's object is gone then): the panel let go.
    if (ui.TopPanel() != holds) break;
  }
  for (const auto& [path, n] : clicks) EXPECT_EQ(n, 0) << path << " reacted under the panel";
  EXPECT_LE(hud->tempSkill1, 0.f) << "no skill fired behind it";
  EXPECT_EQ(PlayerControlOffline::Instance->numAttack, punches) << "no punch";
}

INSTANTIATE_TEST_SUITE_P(Panels, PanelsHold, testing::ValuesIn(kPanels),
                         [](const testing::TestParamInfo<PanelCase>& i) { return i.param.name; });

}  // namespace
}  // namespace arena
