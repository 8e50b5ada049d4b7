// The in-match buttons: attack, the three attack skills with their cooldown
// numbers and covers, the self skills, and the desktop keys that press them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/DesktopKeys.h"
#include "fighters/FighterFixture.h"
#include "platform/ui/Keys.h"
#include "profile/KeySave.h"

namespace arena {
namespace {

using test::FighterArena;

TEST(InputControlAttack, FindsThePlayerAndPunchesWithAClickOnEveryPress) {
  FighterArena a;
  EXPECT_EQ(InputControlOffline::Instance, a.hud);
  EXPECT_EQ(a.hud->Player, &a.player->gameObject());
  // Not known yet: the press only looks it up, and still clicks.
  a.hud->Player = nullptr;
  a.hud->ClickAttack();
  EXPECT_EQ(a.hud->Player, &a.player->gameObject());
  EXPECT_EQ(a.player->numAttack, 0);
  EXPECT_EQ(a.sounds.Count("Click"), 1);
  // The panel wired its own button at its first run.
  a.hud->btAttack->Click();
  EXPECT_EQ(a.player->numAttack, 1);
  EXPECT_EQ(a.player->OldAnim, 2);
  a.hud->btAttack->Click();  // within the same punch
  EXPECT_EQ(a.player->numAttack, 1);
  EXPECT_EQ(a.sounds.Count("Click"), 3);
}

TEST(InputControlSkills, EachSlotFiresOnceWithinItsCooldownButClicksEveryTime) {
  struct Slot {
    void (InputControlOffline::*click)();
    float InputControlOffline::*remaining;
    Image* InputControlOffline::*cover;
    int state;
    const char* line;
    float length;
  };
  const Slot slots[] = {
      {&InputControlOffline::ClickSkill1, &InputControlOffline::tempSkill1,
       &InputControlOffline::imHideSkill1, 4, "PostEvent Skill1", 3},
      {&InputControlOffline::ClickSkill2, &InputControlOffline::tempSkill2,
       &InputControlOffline::imHideSkill2, 5, "PostEvent Skill2", 6},
      {&InputControlOffline::ClickSkill3, &InputControlOffline::tempSkill3,
       &InputControlOffline::imHideSkill3, 6, "PostEvent Skill3", 10},
  };
  for (const Slot& s : slots) {
    SCOPED_TRACE(s.line);
    FighterArena a;
    InputControlOffline& hud = *a.hud;
    (hud.*s.click)();
    EXPECT_EQ(a.player->OldAnim, s.state);
    EXPECT_EQ(hud.*s.remaining, s.length);
    EXPECT_TRUE((hud.*s.cover)->gameObject().activeSelf());
    a.Run(1.f);  // the clip ends; the slot still recharges
    (hud.*s.click)();
    EXPECT_NE(a.player->OldAnim, s.state);
    EXPECT_EQ(FighterArena::LogCount(s.line), 1);
    EXPECT_EQ(a.sounds.Count("Click"), 2);
  }
}

TEST(InputControlSkills, ThreeSecondCountdownReadsTwoOneZeroAndTheCoverGoesAFrameAfterReady) {
  FighterArena a;
  InputControlOffline& hud = *a.hud;
  hud.ClickSkill1();
  std::vector<std::string> shown;
  int readyFrame = -1, coverGoneFrame = -1;
  for (int frame = 0; frame < 4 * 60; ++frame) {
    a.Frame();
    const std::string& text = hud.txtSkill1->text;
    if (shown.empty() || shown.back() != text) shown.push_back(text);
    if (readyFrame < 0 && hud.tempSkill1 < 0) {
      readyFrame = frame;
      EXPECT_EQ(text, "0");  // the frame that reaches ready still reads 0
      EXPECT_TRUE(hud.imHideSkill1->gameObject().activeSelf());
    }
    if (coverGoneFrame < 0 && !hud.imHideSkill1->gameObject().activeSelf()) coverGoneFrame = frame;
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"2", "1", "0"}));
  EXPECT_NEAR(static_cast<float>(readyFrame + 1) / 60.f, 3.f, 2.f / 60.f);
  EXPECT_EQ(coverGoneFrame, readyFrame + 1);
  EXPECT_EQ(hud.txtSkill1->text, "0");  // not cleared once ready
  hud.ClickSkill1();
  EXPECT_EQ(FighterArena::LogCount("PostEvent Skill1"), 2);
}

TEST(InputControlSkills, PauseFreezesTheCountdownAndContinueResumesIt) {
  FighterArena a;
  InputControlOffline& hud = *a.hud;
  hud.ClickSkill3();
  a.Run(1.5f);
  const float left = hud.tempSkill3;
  const std::string text = hud.txtSkill3->text;
  a.scene.time.timeScale = 0;
  a.Run(5.f);
  EXPECT_EQ(hud.tempSkill3, left);
  EXPECT_EQ(hud.txtSkill3->text, text);
  a.scene.time.timeScale = 1;
  a.Run(1.f);
  EXPECT_NEAR(hud.tempSkill3, left - 1.f, 0.02f);
}

TEST(InputControlSelf, SelfSkillButtonsFireOnEveryPressWithoutAClick) {
  FighterArena a;
  InputControlOffline& hud = *a.hud;
  PlayerControlOffline& p = *a.player;
  const int shields = a.Count("EFSkillShield");
  hud.ClickShieldPlayer();
  hud.ClickShieldPlayer();
  EXPECT_EQ(a.Count("EFSkillShield"), shields + 2);
  EXPECT_EQ(FighterArena::LogCount("Post Event Shield Player"), 2);
  hud.ClickHidePlayer();
  EXPECT_TRUE(p.isHide);
  EXPECT_EQ(FighterArena::LogCount("Post Event Hide Player"), 1);
  hud.ClickDoubleSpeed();
  EXPECT_EQ(p.Speed, 10.f);
  p.Health = 20;
  hud.ClickSkillHealth();
  EXPECT_EQ(p.Health, 100);
  EXPECT_EQ(a.sounds.Count("Click"), 0);
}

TEST(InputControlSelf, ZoomedViewButtonLeavesTheFighterAsItWas) {
  FighterArena a;
  PlayerControlOffline& p = *a.player;
  a.Run(0.5f);
  const int state = p.OldAnim;
  a.hud->ClickXviewCam();
  EXPECT_EQ(p.OldAnim, state);
  EXPECT_FALSE(p.isAttack);
  EXPECT_EQ(p.Speed, 5.f);
  EXPECT_EQ(p.Health, 100);
  EXPECT_GT(a.camera->orthographicSize, 6.f);  // only the view widens
}

TEST(InputControlData, DeleteDataErasesTheStoreAndIconLookupOnlyLogs) {
  FighterArena a;
  a.scene.settings.SetInt(KeySave::Gold, 40);
  a.hud->DeleteData();
  EXPECT_FALSE(a.scene.settings.HasKey(KeySave::Gold));
  ASSERT_FALSE(a.hud->arrSkill.empty());
  const std::string icon = a.hud->arrSkill.front()->name;
  a.hud->DelayImageUI(icon);
  a.Run(0.9f);
  EXPECT_EQ(FighterArena::LogCount("SetIMGUI :"), 0);
  a.Run(0.2f);
  EXPECT_EQ(FighterArena::LogCount("SetIMGUI :" + icon + " in arrimg " +
                                   std::to_string(a.hud->arrSkill.size())),
            1);
  EXPECT_EQ(FighterArena::LogCount("SetIM btSkill4:" + icon + "  " + icon), 1);
}

/// The arena with desktop keys on the HUD, as the control canvas carries them.
struct KeyArena : FighterArena {
  KeyArena() {
    keys = &hud->gameObject().AddComponent<DesktopKeys>();
    scene.AwakePending();
  }
  KeyState& state() { return scene.System<Keys>().state; }
  DesktopKeys* keys = nullptr;
};

TEST(InputControlKeys, SteeringKeysDriveTheStickOutputsAndLetGoOfThem) {
  KeyArena a;
  a.state().Press(Key::W);
  a.state().Press(Key::Right);
  a.Run(1.f);
  EXPECT_NEAR(a.joy->xValue, 0.7071f, 1e-4f);
  EXPECT_NEAR(a.joy->yValue, 0.7071f, 1e-4f);
  const Vec3 at = a.player->transform().position();
  EXPECT_NEAR(at.x, at.y, 1e-3f);
  EXPECT_NEAR(at.Length(), 5.f, 0.15f);  // top speed, also on a diagonal
  a.state().Release(Key::W);
  a.state().Release(Key::Right);
  a.Frame();
  EXPECT_EQ(a.joy->xValue, 0.f);
  EXPECT_EQ(a.joy->yValue, 0.f);
  // With no key held the stick's own outputs are left alone.
  a.Steer(0.25f, 0);
  a.Frame();
  EXPECT_EQ(a.joy->xValue, 0.25f);
  // Opposite keys cancel out.
  EXPECT_EQ(DesktopKeys::Steering([] {
              KeyState k;
              k.Press(Key::A);
              k.Press(Key::D);
              return k;
            }()),
            Vec2(0, 0));
}

TEST(InputControlKeys, KeysPressTheButtonsTheyAreShownOn) {
  KeyArena a;
  a.state().Press(Key::Space);
  a.Frame();
  EXPECT_EQ(a.player->numAttack, 1);
  EXPECT_EQ(a.sounds.Count("Click"), 1);
  a.Frame();  // held down: one press, one punch
  EXPECT_EQ(a.sounds.Count("Click"), 1);
  a.state().Release(Key::Space);
  a.Run(0.5f);
  a.state().Press(Key::Num2);
  a.state().Press(Key::Q);
  a.Frame();
  EXPECT_EQ(a.player->OldAnim, 7);  // the hide's cast came after the skill
  EXPECT_GT(a.hud->tempSkill2, 5.f);
  EXPECT_TRUE(a.player->isHide);
  for (const auto& b : DesktopKeys::Bindings()) EXPECT_FALSE(b.caption.empty()) << b.button;
}

TEST(InputControlKeys, KeysDoNothingWhileTheControlsAreHidden) {
  KeyArena a;
  a.hud->gameObject().SetActive(false);
  a.state().Press(Key::Space);
  a.state().Press(Key::D);
  a.Frame();
  EXPECT_EQ(a.player->numAttack, 0);
  EXPECT_EQ(a.joy->xValue, 0.f);
}

}  // namespace
}  // namespace arena
