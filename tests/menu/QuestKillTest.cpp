// Which kills advance the quest: only the player's killing blows, by the hero type
// of the face the bot wears.
#include <gtest/gtest.h>

#include "fighters/FighterFixture.h"
#include "profile/InforQuest.h"
#include "profile/KeySave.h"

namespace arena {
namespace {

using test::FighterArena;

// Takes the loaded record without checking it, so a test must store a quest before calling this.
int Progress(FighterArena& a) { return InforQuest::Load(a.scene.settings)->Progress; }
// An unset key reads as level 1, the level before the first kill.
int Level(FighterArena& a) { return a.scene.settings.GetInt(KeySave::LevelPlay, 1); }

TEST(QuestKills, BotsCarryTheHeroOfTheFaceTheyWear) {
  FighterArena a;
  const auto& faces = a.spawner->ListSpritePlayer;
  ASSERT_EQ(faces.size(), 6u);
  EnemyControl& bot = a.ReadyBot({4, 3, 0});
  // Ties the order of the sprite list to the order of typeEnemy: face 0 must give value 0, and so
  // on up to 5. Reordering one without the other would credit kills to the wrong hero.
  for (int i = 0; i < 6; ++i) {
    bot.SetSpriteEnemy(faces[static_cast<size_t>(i)], a.spawner->ListSpriteKnife[0]);
    EXPECT_EQ(bot.heroType, static_cast<typeEnemy>(i)) << faces[static_cast<size_t>(i)]->name;
  }
}

TEST(QuestKills, OnlyThePlayersKillingBlowCounts) {
  FighterArena a;
  // The fixture's bots wear face 1, DeadPool.
  InforQuest{"Beat 2 DeadPools", 2, 0, 5, typeEnemy::DeadPool}.Store(a.scene.settings);
  EnemyControl& bot = a.ReadyBot({4, 3, 0});
  a.player->Attack();

  // The trigger handler is called directly, with no physics. A health of 50 outlasts one blow of
  // the fixture's player; the 5 used below does not.
  bot.Health = 50;
  a.player->punchRight->OnTriggerEnter2D(bot.gameObject());
  EXPECT_EQ(Progress(a), 0) << "a hit that does not kill counts nothing";
  EXPECT_EQ(Level(a), 1);

  bot.Health = 5;
  a.player->punchRight->OnTriggerEnter2D(bot.gameObject());
  // The left fist is made live by hand, so its blow on the bot just killed is a real second hit.
  // No frame runs in between, and the kill must still count once.
  a.player->punchLeft->isColider = true;
  a.player->punchLeft->OnTriggerEnter2D(bot.gameObject());
  EXPECT_EQ(Progress(a), 1) << "two fists in one step kill once";
  EXPECT_EQ(Level(a), 2);

  // A bot killing a bot, and a shielded bot, report nothing.
  EnemyControl& killer = a.ReadyBot({-4, 3, 0});
  // Neither bot is the player, so this death must leave progress at 1 and level at 2.
  EnemyControl& victim = a.ReadyBot({-6, 3, 0});
  victim.Health = 5;
  killer.Attack();
  killer.punchRight->isColider = killer.punchLeft->isColider = true;
  killer.punchRight->OnTriggerEnter2D(victim.gameObject());
  EXPECT_TRUE(victim.gameObject().destroyed());
  EnemyControl& shielded = a.ReadyBot({6, -3, 0});
  shielded.Health = 5;
  shielded.isShield = true;
  a.player->punchRight->OnTriggerEnter2D(shielded.gameObject());
  EXPECT_EQ(Progress(a), 1);
  EXPECT_EQ(Level(a), 2);

  // A kill of another hero raises the level only; the quest stops at its count.
  a.Frame();
  // Face 2 is Flash while the quest wants DeadPool: progress stays at 1 and the level goes from 2
  // to 3.
  EnemyControl& flash = a.ReadyBot({3, -3, 0});
  flash.SetSpriteEnemy(a.spawner->ListSpritePlayer[2], a.spawner->ListSpriteKnife[0]);
  flash.Health = 5;
  a.player->Attack();
  a.player->punchRight->isColider = true;
  a.player->punchRight->OnTriggerEnter2D(flash.gameObject());
  EXPECT_EQ(Progress(a), 1);
  EXPECT_EQ(Level(a), 3);
  // Two more DeadPools: the first takes the quest from 1 to 2 of 2, the second must not make it 3.
  // Both raise the level, from 3 to 5.
  for (int i = 0; i < 2; ++i) {
    EnemyControl& next = a.ReadyBot({3, 3, 0});
    next.Health = 5;
    a.player->punchRight->isColider = true;
    a.player->punchRight->OnTriggerEnter2D(next.gameObject());
    a.Frame();
  }
  EXPECT_EQ(Progress(a), 2);
  EXPECT_EQ(Level(a), 5);
}

TEST(QuestKills, AttackSkillsCountLikeFists) {
  FighterArena a;
  InforQuest{"Beat 1 DeadPool", 1, 0, 5, typeEnemy::DeadPool}.Store(a.scene.settings);
  EnemyControl& bot = a.ReadyBot({4, 3, 0});
  bot.Health = 5;
  // The skill itself has to make the left fist live; nothing sets isColider by hand here.
  a.player->Skill1();
  a.player->punchLeft->OnTriggerEnter2D(bot.gameObject());
  EXPECT_TRUE(bot.gameObject().destroyed());
  EXPECT_EQ(Progress(a), 1);
}

}  // namespace
}  // namespace arena
