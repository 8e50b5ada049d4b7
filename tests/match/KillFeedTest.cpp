// Kills you can see: the feed's lines (newest first, three at most, three seconds each, the
// player's own in gold with a "+KO"), and the arrows for bots out of view.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "fighters/EnemyControl.h"
#include "fighters/PlayerControlOffline.h"
#include "fighters/PunchPlayerOffline.h"
#include "match/AutoAddEnemy.h"
#include "match/BotArrows.h"
#include "match/KillFeed.h"
#include "menu/MenuControl.h"
#include "platform/core/Camera.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSpace.h"
#include "scene/GameScene.h"

namespace arena {
namespace {

constexpr float kDt = 1.f / 60;
const std::string kTo = KillFeed::kArrow;

class KillFeedTest : public ::testing::Test {
 protected:
  KillFeedTest() {
    Log::SetEcho(false);
    BuildGameScene(scene);
    scene.Tick(kDt);
    MenuControl::Instance->ClickPlayGame();
    AutoAddEnemy::Instance->timeAddEnemy = 1e9f;  // the test places every bot
    Run(0.6f);                                    // the spawn rectangle is known
    player = PlayerControlOffline::Instance;
    feed = KillFeed::Instance;
    arrows = scene.Find("BotArrows")->GetComponent<BotArrows>();
  }
  void Run(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kDt + 0.5f); ++i) scene.Tick(kDt);
  }
  /// A bot past its arrival and its spawn shield, standing still where the test puts it.
  EnemyControl& Bot(Vec3 at) {
    AutoAddEnemy::Instance->AddEnemy();
    GameObject& o = AutoAddEnemy::Instance->ParentEnemy->children().back()->gameObject();
    auto* bot = o.GetComponent<EnemyControl>();
    bot->temptimeAttack = bot->temptimeSkill1 = bot->temptimeSkill2 = 1e6f;
    bot->timeAutoSkill = bot->TimeCheckTarget = 1e6f;
    bot->defaultSpeed = 0;
    Run(2.6f);
    Place(*bot, at);
    return *bot;
  }
  /// Puts a fighter there at once (a set position is a walk that walls and bodies stop).
  void Place(Component& fighter, Vec3 at) {
    fighter.GetComponent<Rigidbody2D>()->Teleport(at);
    scene.Tick(kDt);
  }
  std::vector<SpriteRenderer*> ShownArrows() const {
    std::vector<SpriteRenderer*> out;
    for (SpriteRenderer* r : arrows->arrows)
      if (r->gameObject().activeSelf()) out.push_back(r);
    return out;
  }
  /// Where a world point shows, in screen pixels with y down.
  Vec2 OnScreen(Vec3 world) const {
    Vec3 s = Camera::main->WorldToScreenPoint(world);
    return {s.x, scene.config().screenHeight - s.y};
  }

  Scene scene;
  PlayerControlOffline* player = nullptr;
  KillFeed* feed = nullptr;
  BotArrows* arrows = nullptr;
};

TEST_F(KillFeedTest, LinesComeNewestFirstThreeAtMostForThreeSeconds) {
  ASSERT_NE(feed, nullptr);
  EXPECT_TRUE(feed->Shown().empty());
  feed->Report("A", "B", false, false, {});
  Run(1.f);
  feed->Report("C", "D", true, false, {});
  feed->Report("E", "F", false, false, {});
  feed->Report("G", "Tamberlo", false, true, {});
  EXPECT_EQ(feed->Shown(),
            (std::vector<std::string>{"G" + kTo + "Tamberlo", "E" + kTo + "F", "C" + kTo + "D"}))
      << "a fourth line pushes the oldest out";
  EXPECT_EQ(feed->txtLines[0]->text, "G" + kTo + "Tamberlo");
  EXPECT_GT(feed->txtLines[0]->color.r, feed->txtLines[0]->color.g) << "the player's loss is red";
  const Color gold = feed->txtLines[2]->color;
  EXPECT_TRUE(gold.r > 0.9f && gold.g > 0.7f && gold.b < 0.4f) << "the player's knock-out is gold";
  EXPECT_TRUE(feed->txtLines[1]->color.b > 0.8f) << "other knock-outs are cream";
  scene.time.timeScale = 0;
  Run(5.f);
  EXPECT_EQ(feed->Shown().size(), 3u) << "match time: a pause holds the feed";
  scene.time.timeScale = 1;
  Run(2.9f);
  EXPECT_EQ(feed->Shown().size(), 3u);
  Run(0.2f);
  EXPECT_TRUE(feed->Shown().empty());
  for (Image* plate : feed->imLines) EXPECT_FALSE(plate->gameObject().activeSelf());
}

TEST_F(KillFeedTest, ThePlayersKnockOutReadsInTheFeedAndPopsAKnockOut) {
  Place(*player, {0, 0, 0});
  EnemyControl& bot = Bot({1.5f, 0, 0});
  const std::string name = bot.gameObject().name;
  bot.Health = 5;
  player->punchRight->Arm();
  player->punchRight->OnTriggerEnter2D(bot.gameObject());
  ASSERT_TRUE(bot.gameObject().destroyed()) << bot.Health << " shield " << bot.isShield;
  EXPECT_EQ(feed->Shown(), (std::vector<std::string>{"Tamberlo" + kTo + name}));
  GameObject* ko = scene.Find("EFKnockOut");
  ASSERT_NE(ko, nullptr);
  EXPECT_NEAR(ko->transform().position().x, 1.5f, 0.05f) << "over the fallen bot";
  auto* text = ko->GetComponentInChildren<Text>();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text, "+KO");
  Run(1.2f);
  EXPECT_EQ(scene.Find("EFKnockOut"), nullptr) << "the pop goes by itself";
}

TEST_F(KillFeedTest, TheLinesOverThePlayersFighterFadeAndComeBackWholeWhenItLeaves) {
  // At the top wall the fighter's label stands where the feed's lines are.
  const float plate = feed->imLines[0]->color.a;
  for (const char* who : {"A", "B", "C"}) feed->Report(who, "D", false, false, {});
  auto fadedOverLabel = [&] {
    const PixelRect label =
        ScreenRectPx(*scene.Find("Player/Label/txtName")->GetComponent<RectTransform>());
    int faded = 0;
    for (size_t i = 0; i < feed->imLines.size(); ++i) {
      const PixelRect line =
          ScreenRectPx(*feed->imLines[i]->gameObject().GetComponent<RectTransform>());
      const bool over = line.y < label.y + label.h && label.y < line.y + line.h &&
                        line.x < label.x + label.w && label.x < line.x + line.w;
      EXPECT_FLOAT_EQ(feed->txtLines[i]->color.a, over ? feed->fadedAlpha : 1.f) << i;
      EXPECT_FLOAT_EQ(feed->imLines[i]->color.a, (over ? feed->fadedAlpha : 1.f) * plate) << i;
      faded += over;
    }
    return faded;
  };
  Place(*player, {0, 12.9f, 0});
  Run(1.f);
  EXPECT_GE(fadedOverLabel(), 1) << "the fighter stands under the feed here";
  Place(*player, {0, -12.9f, 0});
  Run(0.5f);
  EXPECT_EQ(fadedOverLabel(), 0) << "far below the feed every line is whole again";
}

TEST_F(KillFeedTest, ArrowsShowBotsOffScreenOrUnderTheHudWithinTwelveUnits) {
  Place(*player, {0, 0, 0});
  Run(1.f);  // the camera settles on the player
  const float halfW = Camera::main->orthographicSize * Camera::main->aspect();
  EnemyControl& seen = Bot({2, 1, 0});
  EXPECT_TRUE(ShownArrows().empty()) << "a bot in plain view needs no arrow";

  // Off screen to the right, 11.6 units away: an arrow on the right edge, pointing right.
  EnemyControl& off = Bot({11.6f, 0, 0});
  ASSERT_GT(11.6f, halfW + 0.6f);
  auto shown = ShownArrows();
  ASSERT_EQ(shown.size(), 1u);
  Vec2 at = OnScreen(shown[0]->transform().position());
  EXPECT_NEAR(at.x, scene.config().screenWidth - arrows->edgeMargin, 1.f);
  EXPECT_NEAR(at.y, scene.config().screenHeight / 2, 2.f);
  EXPECT_NEAR(shown[0]->transform().localEulerAngles.z, 0, 1.f);
  const Color full = shown[0]->color;
  EXPECT_GT(full.g, full.r) << "full health is green";
  off.Health = 5;
  scene.Tick(kDt);
  EXPECT_GT(ShownArrows()[0]->color.r, ShownArrows()[0]->color.g) << "nearly out is red";

  // 13 units away: out of range, no arrow.
  Place(off, {13, 0, 0});
  EXPECT_TRUE(ShownArrows().empty());

  // Under the attack button: an arrow clear of the buttons, on the way from the view's centre,
  // pointing at the bot.
  const PixelRect button = ScreenRectPx(*scene.Find("btAttack")->GetComponent<RectTransform>());
  const Vec2 c = button.center();
  Vec3 w = Camera::main->ScreenToWorldPoint({c.x, scene.config().screenHeight - c.y, 0});
  Place(seen, {w.x, w.y, 0});
  shown = ShownArrows();
  ASSERT_EQ(shown.size(), 1u) << "the bot under the button";
  at = OnScreen(shown[0]->transform().position());
  const bool outside = at.x < button.x || at.x > button.x + button.w || at.y < button.y ||
                       at.y > button.y + button.h;
  EXPECT_TRUE(outside) << "the arrow itself is not hidden under the button";
  EXPECT_LT(at.x, c.x);
  EXPECT_LT(at.y, c.y) << "on the centre's side of the bottom-right button";
  const float toBot = std::atan2(-(c.y - at.y), c.x - at.x) * 57.29578f;
  EXPECT_NEAR(shown[0]->transform().localEulerAngles.z, toBot, 1.f) << "pointing at the bot";

  // Back in the menu the HUD is gone, and so are the arrows.
  AutoAddEnemy::Instance->ClickBackHome();
  scene.Tick(kDt);
  EXPECT_TRUE(ShownArrows().empty());
}

}  // namespace
}  // namespace arena
