// Fighter looks: saved face and knife on the player's fighter, the spawner's
// picks on bots, character sheets, and colour text.
#include <gtest/gtest.h>

#include <optional>

#include "fighters/FighterFixture.h"
#include "profile/KeySave.h"

namespace arena {
namespace {

using test::FighterArena;

TEST(LooksPlayer, WearsTheSavedFaceAndKnifeAndTheFirstForANumberOutOfRange) {
  struct Case {
    const char* what;
    std::optional<int> face, knife;
    size_t wantFace, wantKnife;
  };
  const Case cases[] = {
      {"nothing saved", {}, {}, 0, 0},
      {"in range", 2, 3, 2, 3},
      {"knife one past the end", 1, 5, 1, 0},  // five knives
      {"negative", -1, -4, 0, 0},
      {"far too large", 600, 2, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FighterArena a;
    if (c.face) a.scene.settings.SetInt(KeySave::idSpriteFace, *c.face);
    if (c.knife) a.scene.settings.SetInt(KeySave::idSpriteKnife, *c.knife);
    a.player->GetSprite();
    const auto& faces = a.spawner->ListSpritePlayer;
    const auto& knives = a.spawner->ListSpriteKnife;
    ASSERT_EQ(knives.size(), 5u);
    EXPECT_EQ(a.player->imBody->sprite, faces[c.wantFace]);
    EXPECT_EQ(a.player->imPunchLeft->sprite, knives[c.wantKnife]);
    EXPECT_EQ(a.player->imPunchRight->sprite, knives[c.wantKnife]);
  }
}

TEST(LooksBot, ShowsTheSpawnersFaceWithTheSameKnifeOnBothFists) {
  FighterArena a(1);
  EnemyControl& bot = *a.bots[0];
  EXPECT_EQ(bot.imBody->sprite, a.spawner->ListSpritePlayer[1]);
  EXPECT_EQ(bot.imPunchLeft->sprite, a.spawner->ListSpriteKnife[2]);
  EXPECT_EQ(bot.imPunchRight->sprite, a.spawner->ListSpriteKnife[2]);
  // The right knife is drawn mirrored, the left one as drawn.
  EXPECT_EQ(bot.imPunchRight->transform().localScale.x, -1.f);
  EXPECT_EQ(bot.imPunchLeft->transform().localScale.x, 1.f);
}

TEST(LooksBot, CharacterSheetDressesAllThreeAndAMissingOneChangesNothing) {
  FighterArena a(1);
  EnemyControl& bot = *a.bots[0];
  bot.LoadImagePlayer("Ninja");
  EXPECT_EQ(FighterArena::LogCount("url Player:Character/Ninja"), 1);
  ASSERT_NE(bot.imBody->sprite, nullptr);
  EXPECT_EQ(bot.imBody->sprite->name, "Head");
  EXPECT_EQ(bot.imPunchLeft->sprite->name, "PunchLeft");
  EXPECT_EQ(bot.imPunchRight->sprite->name, "PunchRight");
  const Sprite* ninjaHead = bot.imBody->sprite;
  bot.LoadImagePlayer("Nobody");
  EXPECT_TRUE(bot._IMcharracter.empty());
  EXPECT_EQ(bot.imBody->sprite, ninjaHead);
}

TEST(LooksBot, FirstSpriteOfTheNameWins) {
  FighterArena a(1);
  EnemyControl& bot = *a.bots[0];
  const Sprite first{"Head", {}}, second{"Head", {}}, other{"head", {}};
  bot._IMcharracter = {&other, &first, &second};
  bot.SetIMforGameob(bot.imBody, "Head");
  EXPECT_EQ(bot.imBody->sprite, &first);
}

TEST(LooksColour, ReadsColourTextWithMissingOrBadPartsAsZeroAndAlphaOne) {
  struct Case {
    const char* text;
    Color want;
  };
  const Case cases[] = {
      {"", {0, 0, 0, 1}},
      {"1,0.5,0,1", {1, 0.5f, 0, 1}},
      {"1,0.5,0,0.25,9", {1, 0.5f, 0, 0.25f}},
      {"0.2,0.4", {0.2f, 0.4f, 0, 1}},
      {"x,1,,y", {0, 1, 0, 1}},
      {"nan,1,1,1", {0, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(PlayerControlOffline::GetSaveColor(c.text), c.want);
    EXPECT_EQ(EnemyControl::GetSaveColor(c.text), c.want);
  }
}

}  // namespace
}  // namespace arena
