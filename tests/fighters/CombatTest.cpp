// Combat rules for both fighter kinds: damage and its numbers, death and loss,
// food, score and growth, the player's own row and the board.
#include <gtest/gtest.h>

#include "fighters/FighterFixture.h"

namespace arena {
namespace {

using test::FighterArena;

TEST(CombatRules, KillingHitLeavesTheDeathEffectAndTheSpawnerReplacesTheBot) {
  FighterArena a;
  EnemyControl& bot = a.ReadyBot({4, 3, 0});
  bot.Health = 5;
  a.player->Attack();
  // The fist's trigger is called by hand, so the blow lands without a physics step or any real
  // overlap. Damage is 10, which takes health from 5 to -5.
  a.player->punchRight->OnTriggerEnter2D(bot.gameObject());
  EXPECT_EQ(bot.Health, -5);
  EXPECT_EQ(a.player->Score, 50);
  // The killing blow's number stays where the bot died instead of going with it.
  GameObject* number = a.Newest("EFChangeHealth", true);
  // The search above also accepts objects being removed, so this finds the number even if it is
  // going with the bot; the next check then reports that plainly.
  ASSERT_NE(number, nullptr);
  EXPECT_FALSE(number->destroyed());
  EXPECT_EQ(number->transform().parent(), nullptr);
  EXPECT_EQ(number->transform().position(), Vec3(4, 3, 0));
  EXPECT_EQ(number->GetComponent<EFChangeHealth>()->txtHealthValues->text, "10");
  EXPECT_EQ(number->GetComponent<EFChangeHealth>()->txtHealthValues->color, Color::Red());
  GameObject* death = a.Newest("EFDie");
  ASSERT_NE(death, nullptr);
  EXPECT_EQ(death->transform().position(), Vec3(4, 3, 0));
  // A second fist landing in the same step does not kill it twice.
  bot.OneHit({1, 0, 0}, 10);
  EXPECT_EQ(a.Count("EFDie"), 1);

  a.Frame();
  EXPECT_EQ(a.BotsAlive(), 0);
  EXPECT_FALSE(number->destroyed()) << "the number outlives the bot";
  EXPECT_TRUE(number->activeInHierarchy());
  // Shorter than one frame of about 0.0167 seconds, so the parked spawner timer runs out in the
  // very next frame.
  a.spawner->timeAddEnemy = 0.01f;
  a.Frame();
  EXPECT_EQ(a.BotsAlive(), 1);
}

TEST(CombatRules, PlayerLosesWhenAHitBringsHealthToZeroOrBelow) {
  struct Case {
    int health;
    bool lost;
  };
  // A hit of 10 leaves 0, -5 and 1. Zero already counts as a loss, and one point left does not.
  for (Case c : {Case{10, true}, Case{5, true}, Case{11, false}}) {
    SCOPED_TRACE(c.health);
    FighterArena a;
    a.player->isShield = false;
    a.player->Health = c.health;
    a.player->OneHit({0, 1, 0}, 10);
    EXPECT_EQ(a.flow->PanelFail->activeSelf(), c.lost);
    // Losing also stops the game clock, so anything driven by scaled time stands still behind the
    // panel.
    EXPECT_EQ(a.scene.time.timeScale, c.lost ? 0.f : 1.f);
    EXPECT_EQ(a.player->Health, c.health - 10);
    EXPECT_EQ(a.sounds.Count("Hit"), 1);
  }
}

TEST(CombatRules, ShieldedBotIsPushedButTakesNoDamageAndShowsNoNumber) {
  FighterArena a;
  EnemyControl& bot = a.ReadyBot({3, 0, 0});
  bot.isShield = true;
  // Less than one blow's damage, so a shield that failed would kill the bot and show up as a death
  // effect, not just as a smaller number.
  bot.Health = 5;
  a.player->Attack();
  a.player->punchRight->OnTriggerEnter2D(bot.gameObject());
  EXPECT_EQ(bot.Health, 5);
  EXPECT_EQ(a.Count("EFChangeHealth"), 0);
  EXPECT_EQ(a.Count("EFDie"), 0);
  // The attacker is paid for landing the blow even though it did no damage.
  EXPECT_EQ(a.player->Score, 50);
  a.Frame();
  // The bot stands to the right of the player, so being pushed away means a positive x velocity.
  // It is read after a frame, once the push has been worked into the body.
  EXPECT_GT(bot.rib->velocity().x, 10.f);
}

TEST(CombatRules, DamageLogsTheHealthLineAndTheBarShowsZeroToOne) {
  FighterArena a;
  PlayerControlOffline& p = *a.player;
  p.TakeDamage(10);
  EXPECT_EQ(FighterArena::LogCount("-10 Health:90/100:0.9"), 1);
  EXPECT_FLOAT_EQ(p.HealthControl->imFillHealth->fillAmount, 0.9f);
  // From 90 this leaves -10 of 100, a fill of -0.1 before it is limited to the bar's range.
  p.TakeDamage(100);
  EXPECT_EQ(p.Health, -10);  // health is not clamped; the bar is
  EXPECT_EQ(p.HealthControl->imFillHealth->fillAmount, 0.f);
  p.HealthControl->SetHealthBar(1.5f);
  EXPECT_EQ(p.HealthControl->imFillHealth->fillAmount, 1.f);
  EXPECT_EQ(FighterArena::LogCount("CHange Health Bar1"), 1);
}

TEST(CombatRules, FloatingNumberFollowsItsFighterRisesAndFades) {
  FighterArena a;
  EnemyControl& bot = a.ReadyBot({2, 2, 0});
  // The second argument picks the look: 1 gives the green number expected below, while the number
  // of a damaging hit is red.
  bot.AddEFChangeHealth(500, 1);
  GameObject* number = a.Newest("EFChangeHealth");
  ASSERT_NE(number, nullptr);
  EXPECT_EQ(number->transform().parent(), &bot.transform());
  Text& text = *number->GetComponent<EFChangeHealth>()->txtHealthValues;
  EXPECT_EQ(text.text, "500");
  EXPECT_EQ(text.color, Color::Green());
  // The fixture's template starts with its text switched off, so this proves that showing the
  // number turns it on.
  EXPECT_TRUE(text.gameObject().activeSelf());
  const float y0 = number->transform().position().y;
  a.Run(1.f);
  // The bot has zero speed, so the rise of 5 units comes from the number's own movement and not
  // from its parent.
  EXPECT_NEAR(number->transform().position().y - y0, 5.f, 0.2f);
  a.Run(0.6f);
  EXPECT_EQ(text.color.a, 0.f);
}

TEST(CombatRules, FoodHealsByFiveUpToTheMaximumScoresOneAndIsEatenOnce) {
  FighterArena a;
  EnemyControl& bot = a.ReadyBot({5, 5, 0});
  GameObject& food = a.scene.CreateObject("Food", a.spawner->ParentFood);
  // A plain object with this tag is enough to be eaten, with no collider or sprite, because the
  // trigger is called by hand.
  food.tag = "Food";
  a.player->Health = 97;
  a.player->OnTriggerEnter2D(food);
  // 97 + 5 would be 102, so the maximum cuts the gain to 3. The score still rises by the full
  // point.
  EXPECT_EQ(a.player->Health, 100);
  EXPECT_EQ(a.player->Score, 1);
  // The bot reaches the same food in the same physics step: it is already gone.
  bot.Health = 30;
  bot.OnTriggerEnter2D(food);
  EXPECT_EQ(bot.Health, 30);
  EXPECT_EQ(bot.Score, 0);
  a.Frame();
  EXPECT_EQ(a.spawner->ParentFood->childCount(), 0);
  EXPECT_EQ(a.Count("EFChangeHealth"), 0);
  EXPECT_EQ(a.sounds.played.size(), 0u);
}

// The counterpart of the test above: here the real food template and the player's fighter must
// meet through their own colliders, with nothing called by hand.
TEST(CombatRules, FoodUnderTheFeetIsEatenThroughPhysics) {
  FighterArena a;
  a.spawner->AddFood();  // at the origin: the bounds are not read yet
  a.Run(0.1f);
  EXPECT_EQ(a.spawner->ParentFood->childCount(), 0);
  EXPECT_EQ(a.player->Score, 1);
}

struct GrowCase {
  int start, delta;
  float scale;
  int levelUps;
};

TEST(CombatRules, GrowsAt500AndAt1500WithOneLevelUpEach) {
  // 499 + 1 reaches 500 and gives 1.5, and 1450 + 50 reaches 1500 and gives 2. Going from 0
  // straight to 1500 skips the middle size and still shows one effect, not two.
  const GrowCase cases[] = {
      {0, 499, 1.f, 0}, {499, 1, 1.5f, 1}, {1450, 50, 2.f, 1}, {0, 1500, 2.f, 1}, {0, 0, 1.f, 0},
  };
  for (const GrowCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.start << "+" << c.delta);
    FighterArena a;
    EnemyControl& bot = a.ReadyBot({6, 6, 0});
    for (int kind = 0; kind < 2; ++kind) {
      Transform& t = kind == 0 ? a.player->transform() : bot.transform();
      // Counted before each fighter's turn, because the player's effect is still in the scene when
      // the bot's turn comes.
      const int before = a.Count("EFLevelUp");
      if (kind == 0) {
        a.player->Score = c.start;
        // Writing the score field directly does not grow the fighter, so a start of 500 or more
        // needs its size set by hand to match.
        if (c.start >= 500) t.SetLocalScale({1.5f, 1.5f, 1.5f});
        a.player->ChangeScore(c.delta);
      } else {
        bot.Score = c.start;
        if (c.start >= 500) t.SetLocalScale({1.5f, 1.5f, 1.5f});
        bot.ChangeScore(c.delta);
      }
      EXPECT_EQ(t.localScale, Vec3(c.scale, c.scale, c.scale));
      EXPECT_EQ(a.Count("EFLevelUp") - before, c.levelUps);
    }
  }
}

TEST(CombatRules, FurtherScoreDoesNotRepeatTheLevelUpAndPlayGrowsAgain) {
  FighterArena a;
  PlayerControlOffline& p = *a.player;
  p.ChangeScore(500);
  // Scores 501 to 505 stay within the same size, so none of them may add another effect.
  for (int i = 0; i < 5; ++i) p.ChangeScore(1);
  EXPECT_EQ(a.Count("EFLevelUp"), 1);
  GameObject* effect = a.Newest("EFLevelUp");
  EXPECT_EQ(effect->transform().parent(), &p.transform());
  EXPECT_EQ(effect->transform().localScale, Vec3(1, 1, 1));
  // Without the reset the score would reach 1005, still in the size already held, and no second
  // effect would come. The reset takes the fighter back so that 500 is crossed again.
  p.ResetPlayer();
  p.ChangeScore(500);
  EXPECT_EQ(p.transform().localScale.x, 1.5f);
  EXPECT_EQ(a.Count("EFLevelUp"), 2);
}

TEST(CombatRules, OwnRowShowsTheTitleAndScoreAndEveryScoreRedrawsTheBoard) {
  FighterArena a;
  EnemyControl& b1 = a.ReadyBot({6, 0, 0});
  EnemyControl& b2 = a.ReadyBot({9, 0, 0});
  a.ReadyBot({12, 0, 0});
  // The own row shows the player's title, while the board lists the same fighter as "Player". With
  // 40 points against bots on zero it leads.
  a.player->ChangeScore(40);
  EXPECT_EQ(a.spawner->txtnamePlayer->text, "Tamberlo");
  EXPECT_EQ(a.spawner->txtScorePlayer->text, "40");
  EXPECT_EQ(a.spawner->txtname1->text, "Player");
  b1.ChangeScore(50);
  EXPECT_EQ(a.spawner->txtname1->text, "Bot1");
  EXPECT_EQ(a.spawner->txtScore1->text, "50");
  EXPECT_EQ(a.spawner->txtname2->text, "Player");
  // The board is sorted by score on each change: 50 beats 40, then 100 beats 50. Each bot goes to
  // the top without a frame being run.
  b2.ChangeScore(100);
  EXPECT_EQ(a.spawner->txtname1->text, "Bot2");
  // The bot's score does not touch the player's own row.
  EXPECT_EQ(a.spawner->txtScorePlayer->text, "40");
}

TEST(CombatRules, UncalledHelpersHealPushAndLoad) {
  FighterArena a;
  PlayerControlOffline& p = *a.player;
  // Loading also fills health up to the new maximum, which is why the 500 healed next changes
  // nothing.
  p.LoadHealthDamage(25, 200);
  EXPECT_EQ(p.Damage, 25);
  EXPECT_EQ(p.MaxHealth, 200);
  EXPECT_EQ(p.Health, 200);
  p.ChangeHealthValues(500);
  EXPECT_EQ(p.Health, 200);
  p.Health = 100;
  // Set by hand because the helper is called outside a scene tick and counts its timer down by
  // this value.
  a.scene.time.deltaTime = 0.5f;
  p.AutoAddHealth();  // the timer starts at 0 and runs out at once
  EXPECT_EQ(p.Health, 150);
  EXPECT_EQ(p.timeBonuesHealth, 3.f);
  p.Addforce({0, 1, 0});
  EXPECT_EQ(FighterArena::LogCount("Collision with Wall"), 1);
  // The push reaches the body's velocity in the next step, so a frame has to run before it is
  // read.
  a.Frame();
  EXPECT_GT(p.rib->velocity().y, 5.f);
}

TEST(CombatRules, LabelShowsOrHidesNameAndBar) {
  FighterArena a;
  HealthPlayer& label = *a.player->HealthControl;
  // With false as the first argument the given name is ignored and the old one stays.
  label.setName(false, "Other");
  EXPECT_EQ(label.txtName->text, "Tamberlo");
  label.HideCanvast();
  EXPECT_FALSE(label.txtName->gameObject().activeSelf());
  EXPECT_FALSE(label.HealthBar->activeSelf());
  label.ShowCanvast();
  EXPECT_TRUE(label.HealthBar->activeSelf());
  // The label hangs on the fighter, not the rig: it never turns.
  EXPECT_EQ(label.transform().parent(), &a.player->transform());
}

}  // namespace
}  // namespace arena
