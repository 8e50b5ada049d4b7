// Minutes of the real match, headless and seeded: the arena never goes still,
// bots find an idle player, and a plain puncher kills bots at a fun rate.
#include <gtest/gtest.h>

#include <cmath>
#include <iostream>

#include "app/MatchLab.h"
#include "platform/physics/Collider2D.h"

namespace arena {
namespace {

using test::MatchLab;

TEST(Arena, AFullyGrownFighterStandsOnEveryDestinationClearOfTheWalls) {
  MatchLab lab(1);
  GameObject* minPos = lab.scene.Find("DesignMapControl/MinPos");
  GameObject* maxPos = lab.scene.Find("DesignMapControl/MaxPos");
  ASSERT_TRUE(minPos && maxPos);
  const Vec3 lo = minPos->transform().position(), hi = maxPos->transform().position();
  const float grown = 2.f * lab.player->GetComponent<CircleCollider2D>()->radius;
  struct Side {
    const char* wall;
    float destinationEdge;
    int axis, sign;  // the inner face is on this axis, on this side of the wall's centre
  } sides[] = {{"WallTop", hi.y, 1, -1},
               {"WallBottom", lo.y, 1, 1},
               {"WallLeft", lo.x, 0, 1},
               {"WallRight", hi.x, 0, -1}};
  for (const Side& s : sides) {
    SCOPED_TRACE(s.wall);
    GameObject* wall = lab.scene.Find(s.wall);
    ASSERT_NE(wall, nullptr);
    const Vec3 c = wall->transform().position();
    const Vec2 size = wall->GetComponent<BoxCollider2D>()->size;
    const float face = (s.axis == 0 ? c.x : c.y) + s.sign * 0.5f * (s.axis == 0 ? size.x : size.y);
    EXPECT_GE(std::fabs(face - s.destinationEdge), grown + 0.1f);
  }
}

class IdlePlayer : public ::testing::TestWithParam<int> {};

TEST_P(IdlePlayer, BotsWanderTheWholeArenaForTenMinutesAndBeatThePlayer) {
  MatchLab lab(static_cast<uint64_t>(GetParam()));
  lab.Play(8 * 60);
  lab.QuartersVisited();
  lab.Play(2 * 60);
  const int quarters = lab.QuartersVisited();
  std::cout << "[idle seed " << GetParam() << "] longest still " << lab.LongestStill()
            << " s, first loss at " << lab.firstLoss << " s, losses " << lab.losses
            << ", bots died " << lab.Deaths() << "\n";
  EXPECT_LT(lab.LongestStill(), 4.f) << "no bot stands still for more than a few seconds";
  EXPECT_EQ(quarters, 4) << "bots still roam every quarter of the arena in the tenth minute";
  EXPECT_GT(lab.firstLoss, 0.f) << "bots find and beat an idle player";
  EXPECT_LT(lab.firstLoss, 6 * 60.f);
}

INSTANTIATE_TEST_SUITE_P(Seeds, IdlePlayer, ::testing::Values(1, 2, 3, 4, 5));

// The kill rate of a player who walks straight at the nearest bot and punches,
// with no skills: the figure the fighters' mass, drag and reach are tuned for.
TEST(Puncher, KillsAtLeastTwoBotsInNinetySecondsOnMostSeeds) {
  int good = 0, total = 0;
  const int seeds[] = {1, 2, 3, 4, 5, 6, 7, 8};
  for (int seed : seeds) {
    MatchLab lab(static_cast<uint64_t>(seed), MatchLab::Player::Puncher);
    lab.Play(90);
    const int kills = lab.Kills();
    total += kills;
    good += kills >= 2;
    std::cout << "[puncher seed " << seed << "] kills in 90 s: " << kills << " (" << kills / 1.5f
              << " a minute), losses " << lab.losses << "\n";
  }
  std::cout << "[puncher] mean kills a minute: " << total / (1.5f * std::size(seeds)) << "\n";
  EXPECT_GE(good, 6) << "at least two kills in 90 s on most seeds";
}

}  // namespace
}  // namespace arena
