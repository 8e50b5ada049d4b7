// The bot brain: arrival, walking, destinations, the chase rule, the punch and
// skill timers, turning, collisions and pause.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "fighters/FighterFixture.h"
#include "platform/physics/Collider2D.h"

namespace arena {
namespace {

using test::FighterArena;
using test::kFrame;

// Degrees about z, read from Container and not from the bot's own root, since the rig is the part
// that turns. Values are signed here: a bot facing left reads -90, not 270.
float RigAngle(const EnemyControl& bot) { return bot.Container->transform().localEulerAngles.z; }

/// Keeps a bot from punching, skilling and looking for the player on its own.
void Quiet(EnemyControl& bot) {
  // A million seconds outlasts every run below. Floats near 1e6 lie 0.0625 apart, so taking off
  // one frame of about 0.0167 rounds back to the same value. The speed is left alone, so a quiet
  // bot still walks.
  bot.temptimeAttack = bot.temptimeSkill1 = bot.temptimeSkill2 = 1e6f;
  bot.timeAutoSkill = bot.TimeCheckTarget = 1e6f;
}

// The bot is added at depth -1, yet the sparks and the bot itself are expected at depth 0 after
// the first frame.
TEST(BotBrain, ArrivesHiddenAndStillThenShowsTurnsAndWalksToTheOrigin) {
  FighterArena a;
  EnemyControl& bot = a.AddBot({10, 0, -1});
  Quiet(bot);
  a.Frame();
  GameObject* sparks = a.Newest("EFAddEnemy");
  ASSERT_NE(sparks, nullptr);
  EXPECT_EQ(sparks->transform().position(), Vec3(10, 0, 0));
  EXPECT_EQ(sparks->GetComponent<ParticleSystem>()->startColor, bot.ColorEfect);
  EXPECT_TRUE(bot.isShield);
  EXPECT_EQ(bot.Health, bot.MaxHealth);

  // 54 more frames make 55 in all, still short of one second. The 12 frames run further down bring
  // the count to 67, so the rig must appear somewhere in between.
  a.Run(0.9f);
  EXPECT_FALSE(bot.Container->activeSelf());
  EXPECT_FALSE(bot.HealthControl->gameObject().activeSelf());
  EXPECT_EQ(bot.transform().position(), Vec3(10, 0, 0));

  a.Run(0.2f);
  EXPECT_TRUE(bot.Container->activeSelf());
  EXPECT_TRUE(bot.HealthControl->gameObject().activeSelf());
  // Measured from here because the bot may already have walked a little since it appeared. One
  // second at speed 5 covers 5 units, and x falls because the origin is to the left.
  const float x0 = bot.transform().position().x;
  a.Run(1.f);
  EXPECT_NEAR(x0 - bot.transform().position().x, 5.f, 0.05f);
  EXPECT_NEAR(RigAngle(bot), -90.f, 0.01f);  // facing the origin, to its left
}

TEST(BotBrain, FirstPunchOnTheFirstFrameWithTheRightFistThenTheLeftFourOrFiveSecondsLater) {
  // Collects the rounded gap of each seed. The final check needs both 4 and 5 to turn up, so a
  // brain that waits the same time for every seed fails.
  std::set<int> gaps;
  for (uint64_t seed = 1; seed <= 8; ++seed) {
    SCOPED_TRACE(seed);
    FighterArena a(0, seed);
    EnemyControl& bot = a.AddBot({15, 10, -1});
    // At (15, 10) the bot is about 18 units from the player, outside the chase range, and zero
    // speed keeps it there. Only the punch timer is left to act.
    bot.defaultSpeed = 0;
    bot.temptimeAttack = 0;  // the brain's own default; the bot template waits longer
    bot.temptimeSkill1 = bot.temptimeSkill2 = bot.timeAutoSkill = 1e6f;
    a.Frame();
    EXPECT_EQ(bot.OldAnim, 2);
    EXPECT_TRUE(bot.punchRight->isColider);
    EXPECT_FALSE(bot.punchLeft->isColider);
    EXPECT_TRUE(bot.isAttack);
    // The clip plays once the rig shows, and its end returns the bot to running.
    a.Run(1.5f);
    EXPECT_EQ(bot.OldAnim, 3);
    EXPECT_FALSE(bot.isAttack);
    EXPECT_FALSE(bot.punchRight->isColider);
    // Starts at 90 because the 1.5 seconds already run count towards the gap, which is measured
    // from the first punch. The limit of 600 frames, ten seconds, ends the loop if no second punch
    // comes.
    int frames = static_cast<int>(1.5f / kFrame + 0.5f);
    while (bot.numAttack == 1 && frames < 600) {
      a.Frame();
      ++frames;
    }
    EXPECT_EQ(bot.OldAnim, 1);
    EXPECT_TRUE(bot.punchLeft->isColider);
    const float gap = static_cast<float>(frames) * kFrame;
    // The slack of 0.05 is three frames, far less than the whole second between the two allowed
    // waits.
    EXPECT_TRUE(std::abs(gap - 4.f) < 0.05f || std::abs(gap - 5.f) < 0.05f) << gap;
    // Adding a half before the cast rounds to the nearest second, so a gap of 3.98 is stored as 4
    // and not 3.
    gaps.insert(static_cast<int>(gap + 0.5f));
  }
  EXPECT_EQ(gaps, (std::set<int>{4, 5}));
}

TEST(BotBrain, ABotFromTheTemplateThrowsItsFirstPunchOnlyOnceItIsShown) {
  FighterArena a;
  // With the shield up, the health check at the end could pass even if a punch had landed.
  a.player->isShield = false;
  EnemyControl& bot = a.AddBot({0.4f, 0.9f, -1});  // appears pressed against the player
  bot.temptimeSkill1 = bot.temptimeSkill2 = bot.timeAutoSkill = 1e6f;
  bot.defaultSpeed = 0;
  int firstPunchFrame = -1;
  // Stops at the first punch or after two seconds. Without a punch the frame stays -1 and the
  // check for more than 60 frames fails, so a bot that never attacks does not pass.
  for (int f = 1; f <= 120 && firstPunchFrame < 0; ++f) {
    a.Frame();
    if (bot.numAttack > 0) {
      firstPunchFrame = f;
      EXPECT_TRUE(bot.Container->activeSelf()) << "no punch from a hidden rig";
    }
  }
  EXPECT_GT(firstPunchFrame, 60);
  EXPECT_EQ(a.player->Health, 100) << "nothing lands while the bot is still appearing";
}

TEST(BotBrain, WalkingIntoAWallForASecondPicksANewDestination) {
  FighterArena a;
  GameObject& wall = a.scene.CreateObject("Wall");
  wall.transform().SetLocalPosition({6, 0, 0});
  // One unit wide and centred on x = 6, so its near face is at 5.5. From x = 4 at speed 5 the bot
  // is against it within 0.3 seconds, blocked for about half a second at the first check and well
  // over a second at the other.
  wall.AddComponent<BoxCollider2D>().size = {1, 10};
  EnemyControl& bot = a.ReadyBot({4, 0, 0});
  // ReadyBot has set the default speed to zero and run a frame with it, so both the default and
  // the current speed are given here.
  bot.defaultSpeed = bot.Speed = 5;
  const Vec3 beyond{10, 0, -1};  // behind the wall: a walk that never ends by itself
  bot.tempTarget = beyond;
  a.Run(0.8f);
  EXPECT_EQ(bot.tempTarget, beyond) << "still trying";
  EXPECT_LT(bot.transform().position().x, 5.5f);
  a.Run(0.8f);
  EXPECT_NE(bot.tempTarget, beyond) << "given up for a new point";
}

TEST(BotBrain, ChasesThePlayerNearerThanSixUnitsAndLooksAgainFiveSecondsLater) {
  struct Case {
    float distance;
    bool chased;
  };
  // The two distances sit on either side of the rule: 5.9 is chased, while exactly 6 is not, so
  // the comparison is strict.
  for (Case c : {Case{5.9f, true}, Case{6.0f, false}}) {
    SCOPED_TRACE(c.distance);
    FighterArena a;  // the player's fighter stands at the origin
    EnemyControl& bot = a.AddBot({c.distance, 0, -1});
    bot.defaultSpeed = 0;  // it stays put, so only the look changes its destination
    a.Frame();
    if (c.chased) {
      EXPECT_NEAR(bot.TimeCheckTarget, 5.f, 1e-4f);
      // The lock also tries a skill; both were ready, so one fired.
      EXPECT_TRUE(bot.OldAnim == 4 || bot.OldAnim == 5);
      // The player moves right after the look. The destination must keep the old point for 4.5
      // seconds, and the next 0.6 carry the run past the five-second timer, when the new position
      // is taken.
      a.player->transform().SetPosition({1, 0, 0});
      a.Run(4.5f);
      EXPECT_EQ(bot.tempTarget, Vec3(0, 0, 0));  // still where the player was
      a.Run(0.6f);
      EXPECT_EQ(bot.tempTarget, a.player->transform().position());
    } else {
      // A look that finds nobody does not refill the timer. It stays below zero, which is why the
      // next frame looks again.
      EXPECT_LT(bot.TimeCheckTarget, 0.f);
      EXPECT_EQ(bot.OldAnim, 0);  // no skill; its first punch waits for the rig to show
      // The look repeats every frame: the player stepping in is seen at once.
      a.player->transform().SetPosition({1, 0, 0});
      a.Frame();
      EXPECT_EQ(bot.tempTarget, Vec3(1, 0, 0));
      EXPECT_NEAR(bot.TimeCheckTarget, 5.f, 1e-4f);
    }
  }
}

TEST(BotBrain, HiddenPlayerIsNeverChased) {
  FighterArena a;
  a.player->isHide = true;
  EnemyControl& bot = a.AddBot({2, 0, -1});
  a.Run(0.5f);
  EXPECT_EQ(bot.tempTarget, Vec3(0, 0, 0));
  EXPECT_LT(bot.TimeCheckTarget, 0.f);
  // The bot's first destination is the origin, which is also where the player stood, so the checks
  // above cannot tell a chase from none. Moving the player to (1, 1), still well within range,
  // makes a chase visible.
  a.player->transform().SetPosition({1, 1, 0});
  a.Run(0.2f);
  EXPECT_EQ(bot.tempTarget, Vec3(0, 0, 0));
}

TEST(BotBrain, RandomSkillFiresTheReadySkillWhateverTheRoll) {
  struct Case {
    float skill1, skill2;
    std::set<int> states;  // which states the seeds produced
  };
  const Case cases[] = {
      {5, -1, {5}}, {-1, 5, {4}}, {-1, -1, {4, 5}}, {5, 5, {3}},  // 3: nothing fired
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.skill1 << "," << c.skill2);
    std::set<int> seen;
    for (uint64_t seed = 1; seed <= 8; ++seed) {
      FighterArena a(0, seed);
      EnemyControl& bot = a.AddBot({15, 10, -1});
      Quiet(bot);
      bot.defaultSpeed = 0;
      a.Run(1.5f);
      ASSERT_EQ(bot.OldAnim, 0);  // no punch, no skill so far
      // Gives the state a known value that is neither skill, so 3 afterwards means nothing fired,
      // and 4 or 5 can only come from the single frame below.
      bot.OldAnim = 3;
      bot.temptimeSkill1 = c.skill1;
      bot.temptimeSkill2 = c.skill2;
      // The timer is already run out, so the next frame makes exactly the attempt under test.
      bot.timeAutoSkill = 0;
      a.Frame();
      seen.insert(bot.OldAnim);
      if (bot.OldAnim == 4) {
        EXPECT_EQ(bot.temptimeSkill1, bot.timeSkill1);
      }
      if (bot.OldAnim == 5) {
        EXPECT_EQ(bot.temptimeSkill2, bot.timeSkill2);
      }
      // The next wait is drawn even when neither skill was ready, so a failed attempt is not
      // retried on the following frame.
      EXPECT_GE(bot.timeAutoSkill, 6.5f);
      EXPECT_LE(bot.timeAutoSkill, 8.f);
    }
    // With one skill ready all eight seeds must give that skill; with both ready the seeds
    // together must give each of them at least once.
    EXPECT_EQ(seen, c.states);
  }
}

TEST(BotBrain, FirstAutomaticSkillAtFiveSecondsThenEverySixAndAHalfToEight) {
  FighterArena a;
  EnemyControl& bot = a.AddBot({15, 10, -1});
  bot.defaultSpeed = 0;
  // Punches and looks are parked, since a successful look also tries a skill and would blur the
  // count. The skill timers keep their template values.
  bot.temptimeAttack = bot.TimeCheckTarget = 1e6f;
  std::vector<float> attempts;
  int skillsFired = 0;
  float t = 0, lastTimer = bot.timeAutoSkill, last1 = bot.temptimeSkill1,
        last2 = bot.temptimeSkill2;
  for (int i = 0; i < 40 * 60; ++i) {
    a.Frame();
    t += kFrame;
    // The timer counts down, so a rise between two frames means it was refilled, which marks an
    // attempt. A rise in either recharge timer marks a skill fired in the same way.
    if (bot.timeAutoSkill > lastTimer) attempts.push_back(t);
    if (bot.temptimeSkill1 > last1 || bot.temptimeSkill2 > last2) ++skillsFired;
    lastTimer = bot.timeAutoSkill;
    last1 = bot.temptimeSkill1;
    last2 = bot.temptimeSkill2;
  }
  // Even with the longest waits, attempts fall near 5, 13, 21, 29 and 37 seconds, so forty seconds
  // hold at least four with one to spare.
  ASSERT_GE(attempts.size(), 4u);
  EXPECT_NEAR(attempts[0], 5.f, 2 * kFrame);
  for (size_t i = 1; i < attempts.size(); ++i) {
    EXPECT_GE(attempts[i] - attempts[i - 1], 6.5f - kFrame);
    EXPECT_LE(attempts[i] - attempts[i - 1], 8.f + kFrame);
  }
  // An attempt with both skills still recharging fires nothing.
  EXPECT_GE(skillsFired, 3);
  EXPECT_LE(skillsFired, static_cast<int>(attempts.size()));
}

TEST(BotBrain, RandomDestinationsLieInsideTheCornersAtDepthMinusOne) {
  // The bot is made by the fixture's constructor, which also runs a frame, so its corners are
  // already read from the map when the test starts.
  FighterArena a(1);
  EnemyControl& bot = *a.bots[0];
  EXPECT_EQ(bot.MinPos, Vec3(-20, -12, 0));
  EXPECT_EQ(bot.MaxPos, Vec3(20, 12, 0));
  for (int i = 0; i < 500; ++i) {
    bot.RandomTarget();
    EXPECT_GE(bot.tempTarget.x, -20.f);
    EXPECT_LE(bot.tempTarget.x, 20.f);
    EXPECT_GE(bot.tempTarget.y, -12.f);
    EXPECT_LE(bot.tempTarget.y, 12.f);
    // Depth -1 marks a random destination, while a chased player's position has depth 0. The
    // collision test below relies on this to tell the two apart.
    EXPECT_EQ(bot.tempTarget.z, -1.f);
  }
  // Takes the value, then the lower and the upper limit: -3 is raised to -2, 3 is lowered to 2,
  // and 1 lies between them and passes through.
  EXPECT_EQ(EnemyControl::CheckMaxSize(-3, -2, 2), -2.f);
  EXPECT_EQ(EnemyControl::CheckMaxSize(3, -2, 2), 2.f);
  EXPECT_EQ(EnemyControl::CheckMaxSize(1, -2, 2), 1.f);
}

TEST(BotBrain, ArrivingOrBumpingIntoAFighterPicksANewDestination) {
  FighterArena a;
  EnemyControl& bot = a.ReadyBot({4, 4, 0});
  GameObject& wall = a.scene.CreateObject("Wall");
  GameObject& other = a.ReadyBot({-4, 4, 0}).gameObject();
  struct Case {
    GameObject* what;
    bool retargets;
  };
  for (Case c : {Case{&wall, false}, Case{&other, true}, Case{&a.player->gameObject(), true}}) {
    SCOPED_TRACE(c.what->name);
    bot.tempTarget = a.player->transform().position();  // mid-chase
    // Called directly, so no colliders or overlap are needed and only the kind of object decides.
    // The plain wall leaves the chase as it was.
    bot.OnCollisionEnter2D(*c.what);
    EXPECT_EQ(bot.tempTarget.z, c.retargets ? -1.f : 0.f);
  }
  // Landing on a random point counts as arriving there: the next point is chosen.
  bot.defaultSpeed = bot.Speed = 5;
  // The point is 0.05 away and one frame at speed 5 covers about 0.083, so a single frame is
  // enough to arrive.
  bot.tempTarget = {4.05f, 4, -1};
  a.Frame();
  EXPECT_NE(bot.tempTarget, Vec3(4.05f, 4, -1));
}

TEST(BotBrain, TurnsTowardsItsDestinationButNotStraightUpOrDown) {
  struct Case {
    Vec3 offset;
    float angle;  // 33: the rig kept its angle
  };
  // Angle 0 faces down, so the turn is the direction's usual angle plus 90, brought into -180 to
  // 180. For (3, -3) that is -45 + 90 = 45; for (-3, 3) it is 135 + 90 = 225, which becomes -135.
  const Case cases[] = {
      {{0, 5, 0}, 33},   {{0, -5, 0}, 33},    {{5, 0, -1}, 90},  {{-5, 0, -1}, -90},
      {{3, -3, -1}, 45}, {{-3, 3, -1}, -135}, {{3, 3, -1}, 135},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.offset.x << "," << c.offset.y);
    FighterArena a;
    EnemyControl& bot = a.ReadyBot({4, 4, 0});
    a.Run(1.5f);  // past the arrival turn
    // 33 matches none of the expected turns, so a rig that was left alone cannot be mistaken for
    // one that turned.
    bot.Container->transform().SetLocalEulerAngles({0, 0, 33});
    bot.tempTarget = bot.transform().position() + c.offset;
    bot.ChangeRotate();
    a.Run(0.3f);
    EXPECT_NEAR(RigAngle(bot), c.angle, 0.01f);
  }
}

TEST(BotBrain, PauseFreezesMovingTurningPunchingAndEveryTimer) {
  FighterArena a;
  EnemyControl& bot = a.AddBot({10, 6, -1});
  // Just past the arrival, so the rig is shown and the bot is walking when time stops.
  a.Run(1.3f);
  a.scene.time.timeScale = 0;
  const Vec3 at = bot.transform().position();
  const float angle = RigAngle(bot), attack = bot.temptimeAttack, look = bot.TimeCheckTarget,
              skill = bot.timeAutoSkill, s1 = bot.temptimeSkill1;
  const int punches = bot.numAttack, state = bot.OldAnim;
  // Longer than the five-second look and the four or five seconds between punches, so a timer that
  // ignored the pause would run out here. The comparisons are exact because a frozen value must
  // not change at all.
  a.Run(6.f);
  EXPECT_EQ(bot.transform().position(), at);
  EXPECT_EQ(RigAngle(bot), angle);
  EXPECT_EQ(bot.temptimeAttack, attack);
  EXPECT_EQ(bot.TimeCheckTarget, look);
  EXPECT_EQ(bot.timeAutoSkill, skill);
  EXPECT_EQ(bot.temptimeSkill1, s1);
  EXPECT_EQ(bot.numAttack, punches);
  EXPECT_EQ(bot.OldAnim, state);
  a.scene.time.timeScale = 1;
  a.Run(0.5f);
  // Moving again after the pause shows that the bot stood still because of the time scale and not
  // because it had nowhere to go.
  EXPECT_NE(bot.transform().position(), at);
}

}  // namespace
}  // namespace arena
