// Fists: when a touch is a hit, who the victims are, the push direction and
// distance, the score and the sound.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "fighters/FighterFixture.h"
#include "fighters/FistReach.h"
#include "platform/physics/PhysicsSystem.h"

namespace arena {
namespace {

using test::FighterArena;

TEST(FistPlayer, ArmedFistHitsEveryBotItEntersAndScoresEach) {
  FighterArena a;
  EnemyControl& b1 = a.ReadyBot({2, 0, 0});
  EnemyControl& b2 = a.ReadyBot({-2, 0, 0});
  PunchPlayerOffline& fist = *a.player->punchRight;

  fist.OnTriggerEnter2D(b1.gameObject());  // unarmed: passes through
  EXPECT_EQ(b1.Health, 50);
  EXPECT_EQ(a.player->Score, 0);

  a.player->Attack();
  fist.OnTriggerEnter2D(b1.gameObject());
  fist.OnTriggerEnter2D(b2.gameObject());
  EXPECT_EQ(b1.Health, 40);
  EXPECT_EQ(b2.Health, 40);
  EXPECT_EQ(a.player->Score, 100);
  EXPECT_EQ(a.sounds.Count("Hit"), 2);
  // A hit does not disarm the fist.
  EXPECT_TRUE(fist.isColider);
}

TEST(FistPlayer, IgnoresEverythingButBots) {
  FighterArena a;
  a.player->Attack();
  GameObject& food = a.scene.CreateObject("Food");
  food.tag = "Food";
  GameObject& wall = a.scene.CreateObject("Wall");
  a.player->punchRight->OnTriggerEnter2D(food);
  a.player->punchRight->OnTriggerEnter2D(wall);
  a.player->punchRight->OnTriggerEnter2D(a.player->gameObject());
  EXPECT_EQ(a.player->Score, 0);
  EXPECT_EQ(a.player->Health, 100);
  EXPECT_EQ(a.sounds.Count("Hit"), 0);
}

TEST(FistPlayer, PushRunsFromThePunchersBodyAndThrowsJustOutOfReach) {
  FighterArena a;
  // The bot touches the fighter on its right; the right fist sits below and right
  // of the fighter's centre, so a push from the fist would point up and right.
  EnemyControl& bot = a.ReadyBot({1.1f, 0, 0});  // stands still: only the push moves it
  a.player->Attack();
  a.player->punchRight->OnTriggerEnter2D(bot.gameObject());
  a.Frame();
  const Vec2 v = bot.rib->velocity();
  EXPECT_GT(v.x, 10.f);
  EXPECT_NEAR(v.y, 0.f, 1e-3f);
  a.Run(1.5f);
  // A step away: past the standing reach of the next punch (fist 1.35 out, radius
  // 0.35, body 0.55), so hits do not chain without the puncher walking after it,
  // yet near enough that a kill does not need a chase across the arena.
  const float x = bot.transform().position().x;
  EXPECT_GT(x, 2.3f);
  EXPECT_LT(x, 3.2f);
  EXPECT_NEAR(bot.transform().position().y, 0.f, 1e-3f);
}

struct BotFistCase {
  const char* what;
  bool armed, attacking;
  enum Victim { Self, OtherBot, Player, Food } victim;
  bool hits;
};

TEST(FistBot, HurtsOtherBotsAndThePlayerOnlyWhileArmedAndAttacking) {
  const BotFistCase cases[] = {
      {"other bot", true, true, BotFistCase::OtherBot, true},
      {"player", true, true, BotFistCase::Player, true},
      {"own body", true, true, BotFistCase::Self, false},
      {"food", true, true, BotFistCase::Food, false},
      {"armed, clip over", true, false, BotFistCase::OtherBot, false},
      {"unarmed", false, true, BotFistCase::OtherBot, false},
  };
  for (const BotFistCase& c : cases) {
    SCOPED_TRACE(c.what);
    FighterArena a;
    a.player->isShield = false;
    EnemyControl& puncher = a.ReadyBot({3, 0, 0});
    EnemyControl& other = a.ReadyBot({-3, 0, 0});
    GameObject& food = a.scene.CreateObject("Food");
    food.tag = "Food";
    puncher.punchLeft->isColider = c.armed;
    puncher.isAttack = c.attacking;
    GameObject* victim = c.victim == BotFistCase::Self       ? &puncher.gameObject()
                         : c.victim == BotFistCase::OtherBot ? &other.gameObject()
                         : c.victim == BotFistCase::Player   ? &a.player->gameObject()
                                                             : &food;
    puncher.punchLeft->OnTriggerEnter2D(*victim);
    EXPECT_EQ(puncher.Score, c.hits ? 50 : 0);
    EXPECT_EQ(puncher.Health, 50);
    EXPECT_EQ(other.Health, c.hits && c.victim == BotFistCase::OtherBot ? 40 : 50);
    EXPECT_EQ(a.player->Health, c.hits && c.victim == BotFistCase::Player ? 90 : 100);
    // The sound of a bot's hit comes from the player's side only.
    EXPECT_EQ(a.sounds.Count("Hit"), c.hits && c.victim == BotFistCase::Player ? 1 : 0);
  }
}

TEST(FistBot, ShieldedPlayerIsPushedAndHearsItButLosesNothing) {
  FighterArena a;
  ASSERT_TRUE(a.player->isShield);  // the spawn shield
  EnemyControl& bot = a.ReadyBot({0, 1.5f, 0});
  bot.Attack();
  bot.punchRight->OnTriggerEnter2D(a.player->gameObject());
  EXPECT_EQ(a.player->Health, 100);
  EXPECT_EQ(a.Count("EFChangeHealth"), 0);
  EXPECT_EQ(a.sounds.Count("Hit"), 1);
  EXPECT_EQ(bot.Score, 50);
  a.Frame();
  EXPECT_LT(a.player->rib->velocity().y, -10.f);  // thrown away from the bot, downwards
}

TEST(FistPlayer, PunchClipLandsOnceOnABotInFront) {
  FighterArena a;
  // The rig faces −y at rest; the bot stands just beyond touching distance.
  EnemyControl& bot = a.ReadyBot({0, -1.6f, 0});
  a.Frame();
  a.player->Attack();
  a.Run(0.6f);
  EXPECT_EQ(bot.Health, 40);
  EXPECT_EQ(a.player->Score, 50);
  EXPECT_EQ(a.sounds.Count("Hit"), 1);
  EXPECT_FALSE(a.player->punchRight->isColider);
}

TEST(FistPlayer, AnOpponentPressedAgainstAFistIsHitOnceByTheNextPunch) {
  // Bots touching the fighter's body beside either fist: the resting fist already
  // overlaps them, so they never enter its trigger when it is armed.
  const Vec3 spots[] = {{0.45f, -0.9f, 0}, {1.05f, -0.35f, 0}, {-1.05f, -0.35f, 0}};
  for (Vec3 at : spots) {
    SCOPED_TRACE(at.x);
    FighterArena a;
    EnemyControl& bot = a.ReadyBot(at);
    a.Run(0.5f);
    EXPECT_EQ(bot.Health, 50) << "a resting fist hurts nobody";
    a.player->Attack();  // right fist
    a.Run(0.6f);
    a.player->Attack();  // left fist
    a.Run(0.6f);
    EXPECT_EQ(bot.Health, 40) << "one of the two fists covers it";
    EXPECT_EQ(a.player->Score, 50);
  }
}

TEST(FistBot, HitsAPlayerPressedAgainstItsFistOncePerPunch) {
  FighterArena a;
  a.player->isShield = false;
  EnemyControl& bot = a.ReadyBot({-0.45f, 0.9f, 0});  // the bot's right fist touches the player
  a.Run(0.5f);
  bot.Attack();
  // A second press within the punch, and the trigger telling of the same player.
  bot.Attack();
  bot.punchRight->OnTriggerEnter2D(a.player->gameObject());
  a.Run(0.6f);
  EXPECT_EQ(a.player->Health, 90);
  EXPECT_EQ(bot.Score, 50);
  bot.Attack();  // the next punch (left fist) reaches it no more: it was thrown
  a.Run(0.6f);
  bot.Attack();  // right again: a new punch may hit again if it still reaches
  EXPECT_LE(a.player->Health, 90);
}

TEST(FistBot, AHiddenFistHitsNothingWhenArmed) {
  FighterArena a;
  a.player->isShield = false;
  EnemyControl& bot = a.AddBot({-0.45f, 0.9f, 0});  // arriving: its rig is hidden
  a.Frame();
  ASSERT_FALSE(bot.Container->activeSelf());
  bot.Attack();
  a.Run(0.2f);
  EXPECT_EQ(a.player->Health, 100);
}

TEST(FistReach, AFighterTheQueryFindsIsAlwaysNearAndAFarOneNever) {
  // The reach skips the physics' query when no fighter a fist may hurt is near: it must
  // never call a fighter far that the query finds. Circles whose edge sweeps across the
  // player's body a hair either side, all round it, with bots and walls about.
  FighterArena a;
  a.ReadyBot({3, 0, 0});
  a.ReadyBot({-2, 2, 0});
  a.Frame();
  auto& physics = a.scene.System<PhysicsSystem>();
  auto& reach = a.scene.System<FistReach>();
  const GameObject& me = a.player->gameObject();
  auto onlyMe = [&me](const GameObject& o) { return &o == &me; };
  Vec2 lo, hi;
  ASSERT_TRUE(physics.SolidBox(me, lo, hi));
  const Vec2 at{(lo.x + hi.x) / 2, (lo.y + hi.y) / 2};
  const float body = (hi.x - lo.x) / 2;
  std::vector<GameObject*> found;
  int covers = 0, misses = 0;
  for (int deg = 0; deg < 360; deg += 15) {
    const float c = std::cos(static_cast<float>(deg) * 0.0174533f);
    const float s = std::sin(static_cast<float>(deg) * 0.0174533f);
    for (const float gap : {0.35f, 1.2f, 4.f}) {
      for (const float hair : {-1e-3f, -1e-5f, -1e-6f, 0.f, 1e-6f, 1e-5f, 1e-3f, 0.3f}) {
        const Vec2 centre{at.x + (body + gap) * c, at.y + (body + gap) * s};
        const float radius = gap + hair;
        physics.OverlapCircle(centre, radius, found);
        const bool covered = std::find(found.begin(), found.end(), &me) != found.end();
        const bool isNear = reach.AnyNear(centre, radius, onlyMe);
        if (covered) {
          EXPECT_TRUE(isNear) << deg << " " << gap << " " << hair;
        }
        (covered ? covers : misses) += 1;
      }
      if (deg % 90 == 0) {  // boxes are compared: along the axes they part as the circles do
        EXPECT_FALSE(
            reach.AnyNear({at.x + (body + gap) * c, at.y + (body + gap) * s}, gap * 0.9f, onlyMe))
            << "a circle well clear of the body, " << deg;
      }
    }
  }
  EXPECT_GT(covers, 100) << "the sweep covers the body...";
  EXPECT_GT(misses, 100) << "...and misses it by a hair";
  EXPECT_FALSE(reach.AnyNear(at, 1.f, [](const GameObject&) { return false; }))
      << "nobody the fist may hurt";
  a.player->gameObject().SetActive(false);
  EXPECT_FALSE(reach.AnyNear(at, 1.f, onlyMe)) << "a hidden fighter is found by no query";
}

}  // namespace
}  // namespace arena
