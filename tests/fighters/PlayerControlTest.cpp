// The player's fighter: first run, walking and facing by the stick, idle/run,
// alternating punches and the end of a clip, reset at Play.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "fighters/FighterFixture.h"

namespace arena {
namespace {

using test::FighterArena;

TEST(PlayerControl, FirstRunWiresCameraHudStickLabelAndSpawnShield) {
  FighterArena a;
  PlayerControlOffline& p = *a.player;
  EXPECT_EQ(PlayerControlOffline::Instance, &p);
  EXPECT_EQ(a.follow->Target, &p.gameObject());
  EXPECT_EQ(a.camera->transform().parent(), &p.transform());
  EXPECT_EQ(a.hud->Player, &p.gameObject());
  EXPECT_EQ(p.joy, a.joy);
  EXPECT_NE(p.rib, nullptr);
  EXPECT_EQ(p.HealthControl->txtName->text, "Tamberlo");
  // Shielded from the start, with the shield effect riding on the fighter.
  EXPECT_TRUE(p.isShield);
  GameObject* shield = a.Newest("EFSkillShield");
  ASSERT_NE(shield, nullptr);
  EXPECT_EQ(shield->transform().parent(), &p.transform());
  a.Run(2.4f);
  EXPECT_TRUE(p.isShield);
  a.Run(0.2f);
  EXPECT_FALSE(p.isShield);
}

TEST(PlayerControl, StickAtRestWritesNoStateAndDoesNotTurn) {
  FighterArena a;
  a.Run(1.f);
  EXPECT_EQ(FighterArena::LogCount("Set Animation:"), 0);
  EXPECT_EQ(a.player->OldAnim, 0);
  EXPECT_EQ(a.RigAngle(), 0.f);
  EXPECT_EQ(a.player->transform().position(), Vec3(0, 0, 0));
}

struct WalkCase {
  float x, y;
  Vec2 velocity;                // world units per second
  std::optional<float> facing;  // degrees; none: the rig does not turn
};

TEST(PlayerControl, WalksByDeflectionAndFacesTheStick) {
  const WalkCase cases[] = {
      {1, 0, {5, 0}, 90.f}, {0.5f, 0, {2.5f, 0}, 90.f}, {-1, 0, {-5, 0}, -90.f},
      {0, -1, {0, -5}, {}}, {0, 1, {0, 5}, {}},         {0.6f, 0.8f, {3, 4}, 143.13f},
  };
  for (const WalkCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "stick " << c.x << "," << c.y);
    FighterArena a;
    a.Steer(c.x, c.y);
    a.Run(1.f);
    const Vec3 at = a.player->transform().position();
    EXPECT_NEAR(at.x, c.velocity.x, 0.05f);
    EXPECT_NEAR(at.y, c.velocity.y, 0.05f);
    if (c.facing)
      EXPECT_NEAR(a.RigAngle(), *c.facing, 0.05f);
    else
      EXPECT_EQ(a.RigAngle(), 0.f);
    EXPECT_EQ(a.player->OldAnim, 3);
  }
}

TEST(PlayerControl, UpFromTheRightFacesPlus180AndFromTheLeftMinus180) {
  for (float side : {1.f, -1.f}) {
    FighterArena a;
    a.Steer(side, 0);
    a.Run(0.5f);
    // Almost straight up, still on one side of the vertical.
    a.Steer(side * 1e-4f, 1);
    a.Run(0.5f);
    EXPECT_NEAR(a.RigAngle(), 180.f * side, 0.1f);
  }
}

TEST(PlayerControl, StickReturningToRestGoesIdleOnce) {
  FighterArena a;
  a.Steer(1, 0);
  a.Run(0.2f);
  a.Steer(0, 0);
  a.Run(0.5f);
  EXPECT_EQ(a.player->OldAnim, 0);
  EXPECT_EQ(a.player->Anim->GetInteger("StatusAnim"), 0);
  EXPECT_EQ(FighterArena::LogCount("Set Animation:3"), 1);
  EXPECT_EQ(FighterArena::LogCount("Set Animation:0"), 1);
}

TEST(PlayerControl, PunchesAlternateRightLeftRight) {
  FighterArena a;
  PlayerControlOffline& p = *a.player;
  const int states[] = {2, 1, 2};
  for (int expected : states) {
    SCOPED_TRACE(expected);
    p.Attack();
    EXPECT_EQ(p.Anim->GetInteger("StatusAnim"), expected);
    EXPECT_EQ(p.punchRight->isColider, expected == 2);
    EXPECT_EQ(p.punchLeft->isColider, expected == 1);
    EXPECT_TRUE(p.isAttack);
    EXPECT_FALSE(p.isRotate);
    // The clip's own end event frees the fighter again.
    a.Run(0.5f);
    EXPECT_FALSE(p.isAttack);
    EXPECT_TRUE(p.isRotate);
    EXPECT_FALSE(p.punchLeft->isColider);
    EXPECT_FALSE(p.punchRight->isColider);
  }
  EXPECT_EQ(p.numAttack, 3);
}

TEST(PlayerControl, SecondPressWithinOnePunchKeepsTheSameFist) {
  FighterArena a;
  PlayerControlOffline& p = *a.player;
  p.Attack();
  a.Run(0.1f);
  p.Attack();
  EXPECT_EQ(p.numAttack, 1);
  EXPECT_EQ(p.OldAnim, 2);
  EXPECT_TRUE(p.punchRight->isColider);
  EXPECT_FALSE(p.punchLeft->isColider);
  a.Run(0.5f);
  p.Attack();
  EXPECT_EQ(p.OldAnim, 1);
}

TEST(PlayerControl, WalksButNeitherTurnsNorSwitchesStateWhilePunching) {
  FighterArena a;
  PlayerControlOffline& p = *a.player;
  p.Attack();
  a.Steer(1, 0);
  a.Run(0.2f);
  EXPECT_GT(p.transform().position().x, 0.9f);
  EXPECT_EQ(p.OldAnim, 2);
  EXPECT_EQ(a.RigAngle(), 0.f);
  // Once the punch ends the fighter turns to the stick it still holds.
  a.Run(0.6f);
  EXPECT_NEAR(a.RigAngle(), 90.f, 0.05f);
}

TEST(PlayerControl, PunchEndsInRunWhenDeflectedAndIdleAtRest) {
  for (bool deflected : {true, false}) {
    FighterArena a;
    a.Steer(deflected ? 0.3f : 0.f, 0);
    a.player->Attack();
    a.Run(0.5f);
    EXPECT_EQ(a.player->OldAnim, deflected ? 3 : 0);
    EXPECT_EQ(FighterArena::LogCount(deflected ? "Set Anim Run !" : "Set Anim Idle !"), 1);
  }
}

TEST(PlayerControl, AttackDoneWithoutStickStopsAfterItsFirstLine) {
  FighterArena a;
  PlayerControlOffline& p = *a.player;
  p.joy = nullptr;
  p.Attack();
  p.AttackDone();
  EXPECT_EQ(FighterArena::LogCount("Attack done !"), 1);
  EXPECT_EQ(p.OldAnim, 2);
  EXPECT_TRUE(p.punchRight->isColider);
}

TEST(PlayerControl, ResetGivesFullHealthScaleOneScoreZeroAndRedrawsTheOwnRow) {
  FighterArena a;
  PlayerControlOffline& p = *a.player;
  p.Health = 30;
  p.ChangeScore(600);
  ASSERT_EQ(p.transform().localScale.x, 1.5f);
  a.player->transform().SetPosition({3, 2, 0});
  p.ResetPlayer();
  EXPECT_EQ(p.Health, 100);
  EXPECT_EQ(p.HealthControl->imFillHealth->fillAmount, 1.f);
  EXPECT_EQ(p.transform().localScale, Vec3(1, 1, 1));
  EXPECT_EQ(p.Score, 0);
  EXPECT_EQ(a.spawner->txtnamePlayer->text, "Tamberlo");
  EXPECT_EQ(a.spawner->txtScorePlayer->text, "0");
  EXPECT_EQ(p.transform().position(), Vec3(3, 2, 0));
}

TEST(PlayerControl, RotateGameobjectSpinsTwentyTurnsInThreeSeconds) {
  FighterArena a;
  GameObject& thing = a.scene.CreateObject("Spinner");
  a.player->RotateGameobject(&thing);
  a.Run(1.5f);
  EXPECT_GT(thing.transform().localEulerAngles.z, 360.f);
  a.Run(1.6f);
  EXPECT_NEAR(thing.transform().localEulerAngles.z, 7200.f, 0.01f);
}

}  // namespace
}  // namespace arena
