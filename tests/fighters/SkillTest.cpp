// Fighter skills on both kinds: attack skills, shield and its overlapping
// waits, speed sequences, the bot's x-view, heal, effects by name, and the
// player's hide and camera zoom.
#include <gtest/gtest.h>

#include <string>

#include "fighters/FighterFixture.h"

namespace arena {
namespace {

using test::FighterArena;

TEST(SkillAttack, AttackSkillDuringAPunchTakesOverAndArmsBothFists) {
  void (PlayerControlOffline::*playerSkill[3])() = {
      &PlayerControlOffline::Skill1, &PlayerControlOffline::Skill2, &PlayerControlOffline::Skill3};
  void (EnemyControl::*botSkill[3])() = {&EnemyControl::Skill1, &EnemyControl::Skill2,
                                         &EnemyControl::Skill3};
  for (int skill = 1; skill <= 3; ++skill) {
    SCOPED_TRACE(skill);
    FighterArena a;
    PlayerControlOffline& p = *a.player;
    EnemyControl& bot = a.ReadyBot({8, 8, 0});
    p.Attack();
    bot.Attack();
    (p.*playerSkill[skill - 1])();
    (bot.*botSkill[skill - 1])();
    EXPECT_EQ(FighterArena::LogCount("Get Skill1"), skill == 1 ? 2 : 0);
    EXPECT_EQ(p.Anim->GetInteger("StatusAnim"), 3 + skill);
    EXPECT_EQ(bot.Anim->GetInteger("StatusAnim"), 3 + skill);
    EXPECT_TRUE(p.punchLeft->isColider && p.punchRight->isColider);
    EXPECT_TRUE(bot.punchLeft->isColider && bot.punchRight->isColider);
    EXPECT_FALSE(p.isRotate);
    EXPECT_TRUE(bot.isAttack);
    // The skill's clip ends with its own event: free again, fists down.
    a.Run(1.f);
    EXPECT_FALSE(p.isAttack || p.punchLeft->isColider || p.punchRight->isColider);
    EXPECT_TRUE(p.isRotate);
    EXPECT_EQ(p.OldAnim, 0);
    EXPECT_FALSE(bot.isAttack || bot.punchLeft->isColider || bot.punchRight->isColider);
    EXPECT_EQ(bot.OldAnim, 3);
  }
}

TEST(SkillShield, EachStartRunsItsOwnWaitAndTheFirstToEndLowersIt) {
  FighterArena a;
  PlayerControlOffline& p = *a.player;
  EnemyControl& bot = a.ReadyBot({8, 8, 0});
  a.Run(3.f);  // both spawn shields are down
  ASSERT_FALSE(p.isShield);
  ASSERT_FALSE(bot.isShield);
  p.SkillShield();
  bot.Shield();
  EXPECT_EQ(p.OldAnim, 7);
  EXPECT_TRUE(p.isAttack);
  a.Run(1.f);
  p.SkillShield();
  bot.Shield();
  a.Run(1.4f);
  EXPECT_TRUE(p.isShield);
  EXPECT_TRUE(bot.isShield);
  a.Run(0.2f);
  EXPECT_FALSE(p.isShield);
  EXPECT_FALSE(bot.isShield);
  // The skill shows its effect on the fighter; the bare Shield() does not.
  EXPECT_EQ(a.Count("EFSkillShield"), 4);  // two spawn shields, two skill shields
}

TEST(SkillShield, NewBotIsPushedButUnhurtForItsFirstTwoAndAHalfSeconds) {
  FighterArena a;
  EnemyControl& bot = a.AddBot({8, 8, -1});
  bot.defaultSpeed = 0;
  a.Run(2.4f);
  bot.OneHit({1, 0, 0}, 10);
  EXPECT_EQ(bot.Health, 50);
  a.Frame();
  EXPECT_GT(bot.rib->velocity().x, 10.f);
  a.Run(0.2f);
  bot.OneHit({1, 0, 0}, 10);
  EXPECT_EQ(bot.Health, 40);
}

TEST(SkillSpeed, DoubleSpeedWalksTenForEightSecondsThenFive) {
  FighterArena a;
  PlayerControlOffline& p = *a.player;
  EnemyControl& bot = a.AddBot({15, 10, -1});
  a.Run(1.1f);  // past the bot's arrival
  p.SkillDoubleSpeed();
  bot.SkillDoubleSpeed();
  EXPECT_EQ(p.Speed, 10.f);
  EXPECT_EQ(bot.Speed, 10.f);
  a.Steer(1, 0);
  const float x0 = p.transform().position().x;
  a.Run(1.f);
  EXPECT_NEAR(p.transform().position().x - x0, 10.f, 0.05f);
  a.Run(6.9f);
  EXPECT_EQ(p.Speed, 10.f);
  EXPECT_EQ(bot.Speed, 10.f);
  a.Run(0.2f);
  EXPECT_EQ(p.Speed, 5.f);
  EXPECT_EQ(bot.Speed, 5.f);
}

TEST(SkillSpeed, SpeedWaitsDoNotKnowOfEachOther) {
  {
    // An x-view's end cuts a double speed started during it.
    FighterArena a;
    EnemyControl& bot = a.AddBot({15, 10, -1});
    a.Run(1.1f);
    bot.SkillXview();
    a.Run(1.f);
    bot.SkillDoubleSpeed();
    a.Run(2.9f);
    EXPECT_EQ(bot.Speed, 10.f);
    a.Run(0.2f);
    EXPECT_EQ(bot.Speed, 5.f);
  }
  {
    // A second double speed ends when the first one's eight seconds are over.
    FighterArena a;
    PlayerControlOffline& p = *a.player;
    p.SkillDoubleSpeed();
    a.Run(4.f);
    p.SkillDoubleSpeed();
    a.Run(3.9f);
    EXPECT_EQ(p.Speed, 10.f);
    a.Run(0.2f);
    EXPECT_EQ(p.Speed, 5.f);
  }
}

TEST(SkillXview, BotWalksSevenForFourSecondsWithTheZoomOnItAndTheCameraAsItWas) {
  FighterArena a;
  EnemyControl& bot = a.AddBot({15, 10, -1});
  a.Run(1.1f);
  bot.SkillXview();
  EXPECT_FLOAT_EQ(bot.Speed, 7.f);
  EXPECT_EQ(bot.OldAnim, 7);
  EXPECT_TRUE(bot.isAttack);
  GameObject* zoom = a.Newest("EFSkillZoom");
  ASSERT_NE(zoom, nullptr);
  EXPECT_EQ(zoom->transform().parent(), &bot.transform());
  EXPECT_EQ(a.camera->orthographicSize, 6.f);
  a.Run(3.9f);
  EXPECT_FLOAT_EQ(bot.Speed, 7.f);
  a.Run(0.2f);
  EXPECT_EQ(bot.Speed, 5.f);
}

TEST(SkillHeal, HealsUpToTheMaximumAndAlwaysShowsFiveHundred) {
  FighterArena a;
  EnemyControl& bot = a.ReadyBot({8, 8, 0});
  bot.Health = 40;
  bot.SkillHealth();
  EXPECT_EQ(bot.Health, 50);
  EXPECT_EQ(bot.HealthControl->imFillHealth->fillAmount, 1.f);
  EXPECT_EQ(bot.OldAnim, 7);
  EXPECT_EQ(FighterArena::LogCount("-Bonues 500 Health:50/50:1"), 1);
  GameObject* number = a.Newest("EFChangeHealth");
  ASSERT_NE(number, nullptr);
  EXPECT_EQ(number->GetComponent<EFChangeHealth>()->txtHealthValues->text, "500");
  EXPECT_EQ(number->GetComponent<EFChangeHealth>()->txtHealthValues->color, Color::Green());
  EXPECT_EQ(a.Count("EFSkillHealth"), 0);  // the heal makes no effect object

  a.player->Health = 60;
  a.player->SkillHealth();
  EXPECT_EQ(a.player->Health, 100);
}

TEST(SkillEffects, OnlySkillKindsAreMadeAndSomeRideOnTheFighter) {
  struct Case {
    const char* name;
    const char* made;  // null: nothing
    bool attached;
  };
  const Case cases[] = {
      {"EFHit", "EFHit", false},
      {"EFSkillZoom", "EFSkillZoom", true},
      {"EFHitZoom", "EFHitZoom", false},
      {"EFSkillHide", "EFHide", false},
      {"EFSkillShield", "EFSkillShield", true},
      {"EFSkillHealth", "EFSkillHealth", true},
      {"EFPunch", nullptr, false},
      {"EFChangeHealth", nullptr, false},
      {"", nullptr, false},
      {"efskillshield", nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FighterArena a;
    a.player->transform().SetPosition({2, 1, 0});
    const size_t before = a.scene.objects().size();
    a.player->AddEfectSkill(c.name);
    if (!c.made) {
      EXPECT_EQ(a.scene.objects().size(), before);
      continue;
    }
    GameObject* effect = a.Newest(c.made);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->transform().position(), Vec3(2, 1, 0));
    EXPECT_EQ(effect->transform().parent(), c.attached ? &a.player->transform() : nullptr);
  }
}

TEST(SkillHide, PlayerHidesForFiveSecondsTranslucentAndUnchased) {
  FighterArena a;
  PlayerControlOffline& p = *a.player;
  p.SkillHidePlayer();
  EXPECT_TRUE(p.isHide);
  EXPECT_TRUE(p.isAttack);
  EXPECT_EQ(p.OldAnim, 7);
  EXPECT_EQ(a.Count("EFHide"), 1);
  EXPECT_FLOAT_EQ(p.imBody->color.a, p.hideOpacity);
  EXPECT_FLOAT_EQ(p.imPunchRight->color.a, p.hideOpacity);
  EnemyControl& bot = a.AddBot({3, 0, -1});
  bot.defaultSpeed = 0;
  a.Run(4.9f);
  EXPECT_TRUE(p.isHide);
  EXPECT_LT(bot.TimeCheckTarget, 0.f);  // it never locked on
  a.Run(0.2f);
  EXPECT_FALSE(p.isHide);
  EXPECT_EQ(p.imBody->color.a, 1.f);
  EXPECT_NEAR(bot.TimeCheckTarget, 5.f, 0.2f);  // seen again at once
}

TEST(SkillHide, HidingAgainRestartsItAndTheNextPlayEndsIt) {
  FighterArena a;
  PlayerControlOffline& p = *a.player;
  p.SkillHidePlayer();
  a.Run(4.f);
  p.SkillHidePlayer();
  a.Run(4.f);
  EXPECT_TRUE(p.isHide);
  p.ResetPlayer();
  EXPECT_FALSE(p.isHide);
  EXPECT_EQ(p.imPunchLeft->color.a, 1.f);
  // The cancelled wait does not fire later.
  p.SkillHidePlayer();
  a.Run(4.f);
  EXPECT_TRUE(p.isHide);
}

TEST(SkillXview, PlayerZoomsTheCameraOutForFourSecondsAndTheLimitsStillHold) {
  FighterArena a;
  PlayerControlOffline& p = *a.player;
  const float halfWidth = a.follow->MaxX, halfHeight = a.follow->MaxY;
  ASSERT_GT(halfWidth, 10.f);
  // At the arena's left edge the view's left edge sits on the limit marker.
  p.GetComponent<Rigidbody2D>()->Teleport({-19, 0, 0});
  a.Run(0.5f);
  auto viewLeft = [&] { return a.camera->transform().position().x - a.follow->MaxX; };
  EXPECT_NEAR(viewLeft(), -21.f, 1e-3f);

  p.SkillXview();
  EXPECT_FLOAT_EQ(a.camera->orthographicSize, 9.f);
  EXPECT_FLOAT_EQ(a.follow->MaxX, halfWidth * 1.5f);
  EXPECT_FLOAT_EQ(a.follow->MinY, -halfHeight * 1.5f);
  a.Frame();
  EXPECT_NEAR(viewLeft(), -21.f, 1e-3f);
  // The fighter itself is unchanged, and a second press does not zoom further.
  EXPECT_EQ(p.Speed, 5.f);
  EXPECT_FALSE(p.isAttack);
  a.Run(2.f);
  p.SkillXview();
  EXPECT_FLOAT_EQ(a.camera->orthographicSize, 9.f);
  a.Run(3.9f);
  EXPECT_FLOAT_EQ(a.camera->orthographicSize, 9.f);
  a.Run(0.2f);
  EXPECT_EQ(a.camera->orthographicSize, 6.f);
  EXPECT_EQ(a.follow->MaxX, halfWidth);
  a.Run(2.f);  // the camera drifts back over the fighter until the limit holds it
  EXPECT_NEAR(viewLeft(), -21.f, 1e-3f);
}

TEST(SkillIce, DoesNothing) {
  FighterArena a;
  a.player->SkillIce();
  EXPECT_FALSE(a.player->isAttack);
  EXPECT_EQ(a.player->OldAnim, 0);
  EXPECT_EQ(a.player->Speed, 5.f);
}

}  // namespace
}  // namespace arena
