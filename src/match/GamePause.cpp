/*
 * Pauses and resumes the match from the keyboard, a gamepad, the panel's buttons or the app
 * leaving the foreground. The open menu panel is itself the paused state, so no separate flag has
 * to be kept in step; GameControlMap2 does the freezing of time.
 */
#include "match/GamePause.h"

#include "match/AutoAddEnemy.h"
#include "match/GameControlMap2.h"
#include "platform/core/AppEvents.h"
#include "platform/core/FieldTableBuilder.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Keys.h"
#include "platform/ui/UiInput.h"

namespace arena {

const FieldTable& GamePause::Fields() const {
  static const FieldTable t = FieldTable::Of<GamePause>()
                                  .Field("PauseButton", &GamePause::PauseButton)
                                  .Field("btContinue", &GamePause::btContinue)
                                  .Field("btHome", &GamePause::btHome)
                                  .Field("backgroundPauses", &GamePause::backgroundPauses);
  return t;
}

void GamePause::Awake() {
  Instance = this;
  // Settings are saved before the running test, so they are kept even when the app leaves from a
  // menu. The callback captures `this`, so the destructor has to remove it.
  listener_ = scene().System<AppEvents>().Add([this](AppEvent e) {
    if (e == AppEvent::Foreground || e == AppEvent::Shown) return;  // the panel waits for Continue
    // Whatever happens next (a phone may stop the app here), nothing typed or won is lost.
    scene().settings.Save();
    if (!MatchRunning()) return;
    ++backgroundPauses;
    Log::Info("Paused: the game left the foreground");
    PauseMatch();
  });
}

void GamePause::Start() {
  if (btContinue) btContinue->AddListener([this] { ClickContinue(); });
  if (btHome) btHome->AddListener([this] { ClickHome(); });
}

GamePause::~GamePause() {
  if (auto* events = scene().FindSystem<AppEvents>()) events->Remove(listener_);
  if (Instance == this) Instance = nullptr;
}

// Time must be running and the pause button must be uncovered, so a screen lying over it counts as
// no running match.
bool GamePause::MatchRunning() {
  // Before the first frame the menu has not yet stopped time: no match runs then.
  if (scene().time.frameCount == 0) return false;
  if (scene().time.timeScale <= 0.f || !PauseButton) return false;
  return scene().System<UiInput>().IsOnTop(*PauseButton);
}

// Reads the panel and not the time scale, because a lost match also stands at 0 without being
// paused.
bool GamePause::IsPaused() const {
  auto* flow = GameControlMap2::Instance;
  return flow && flow->MainMenuGO && flow->MainMenuGO->activeInHierarchy();
}

void GamePause::PauseMatch() {
  auto* flow = GameControlMap2::Instance;
  if (!flow || IsPaused()) return;
  flow->Pause();
  if (flow->MainMenuGO) flow->MainMenuGO->SetActive(true);
}

void GamePause::ClickContinue() {
  auto* flow = GameControlMap2::Instance;
  if (!flow) return;
  if (flow->MainMenuGO) flow->MainMenuGO->SetActive(false);
  flow->Continue();
}

// Time is not restarted here, unlike in ClickContinue; the panel closes and AutoAddEnemy takes
// over.
void GamePause::ClickHome() {
  auto* flow = GameControlMap2::Instance;
  if (flow && flow->MainMenuGO) flow->MainMenuGO->SetActive(false);
  if (AutoAddEnemy::Instance) AutoAddEnemy::Instance->ClickBackHome();
}

// One key press does one thing: the paused case is tested first, so a press that closes the panel
// cannot pause again in the same frame.
void GamePause::Update() {
  const KeyState& keys = scene().System<Keys>().state;
  if (!keys.Pressed(Key::Escape) && !keys.Pressed(Key::PadStart)) return;
  UiInput& ui = scene().System<UiInput>();
  if (IsPaused()) {
    // Only when the panel itself is on top (no ad or dialog over it).
    if (btContinue && ui.IsOnTop(btContinue->gameObject())) ClickContinue();
  } else if (MatchRunning()) {
    PauseMatch();
  }
}

}  // namespace arena
