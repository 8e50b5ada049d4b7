// The channel bridge: click reports, reward requests and their callbacks, the channel,
// privacy address and age text, through the desktop host of the real scene.
#include "ads/AdMander.h"
#include "ads/AdsFixture.h"
#include "match/AutoAddEnemy.h"
#include "menu/MenuControl.h"
#include "platform/host/HostSystem.h"
#include "profile/KeySave.h"

namespace arena {
namespace {

class AdManderTest : public AdsFixture {
 protected:
  AdManderTest() { Run("frames 10"); }
  std::string MenuId() {
    return std::to_string(AdMander::InstanceId(MenuControl::Instance->gameObject()));
  }
};

TEST_F(AdManderTest, PlayIsReportedToTheHostOnce) {
  Lines();
  Run("click btPlayGame");
  auto lines = Lines();
  EXPECT_TRUE(Has(lines, "------点击按钮: Play------"));
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "host call BtnClick Play"), 1);
}

TEST_F(AdManderTest, ARandomSkinComesAfterTheWatchedVideo) {
  Lines();
  Run("click btRandomSprite");
  auto lines = Lines();
  EXPECT_TRUE(Has(lines, "----观看奖励视频----"));
  EXPECT_TRUE(Has(lines, "host call ShowReward " + MenuId() + ",GetRandomSprite,MenuControl"));
  EXPECT_FALSE(scene.settings.HasKey(KeySave::idSpriteFace)) << "nothing before the video ends";
  EXPECT_TRUE(Active("RewardVideo"));
  Run("frames 200");
  lines = Lines();
  auto reward = std::find(lines.begin(), lines.end(), "----视频奖励回调GetRandomSprite----");
  ASSERT_NE(reward, lines.end());
  ASSERT_NE(reward + 1, lines.end());
  EXPECT_EQ(*(reward + 1), "11");
  ASSERT_TRUE(scene.settings.HasKey(KeySave::idSpriteFace));
  auto* spawner = AutoAddEnemy::Instance;
  EXPECT_EQ(Value("imFace.Image.sprite"),
            spawner->RandomSpriteHeroes(scene.settings.GetInt(KeySave::idSpriteFace, -1))->name)
      << "the saved face is redrawn";
  EXPECT_EQ(Value("imKnifeRight.Image.sprite"),
            spawner->RandomSpriteKnife(scene.settings.GetInt(KeySave::idSpriteKnife, -1))->name);
  EXPECT_EQ(AdMander::Instance->objects.size(), 0u);
  EXPECT_EQ(scene.Find("RewardVideo"), nullptr) << "the stand-in video is gone";
}

TEST_F(AdManderTest, ClosingTheVideoEarlyGrantsNothing) {
  Run("click btRandomSprite\nframes 30\nclick btCloseRewardVideo\nframes 200");
  EXPECT_FALSE(scene.settings.HasKey(KeySave::idSpriteFace));
  EXPECT_FALSE(HasPart(Lines(), "视频奖励回调"));
}

TEST_F(AdManderTest, RecordsTheBridgeDidNotSendChangeNothing) {
  scene.settings.SetInt(KeySave::Gold, 77);
  Run("click btRandomSprite");  // a real request waits meanwhile
  Lines();
  const std::string id = MenuId();
  const std::string bad[] = {
      id + ",ClearCache,MenuControl",         // outside the table
      id + ",GetRandomSprite,Nobody",         // no such class
      "999999,GetRandomSprite,MenuControl",   // nobody with that id
      "abc,GetRandomSprite,MenuControl",      // not a number
      id + ",GetRandomSprite",                // two fields
      id + ",GetRandomSprite,MenuControl,x",  // no such operation taking a string
      "",
  };
  for (const auto& record : bad) Run("host RewardCallBack " + record);
  Run("frames 2");
  EXPECT_EQ(scene.settings.GetInt(KeySave::Gold, 0), 77);
  EXPECT_FALSE(scene.settings.HasKey(KeySave::idSpriteFace));
  EXPECT_EQ(AdMander::Instance->objects.size(), 1u) << "the real request still waits";
  auto lines = Lines();
  EXPECT_TRUE(Has(lines, "No scene object waiting for a reward with instance id 999999"));
  EXPECT_TRUE(HasPart(lines, "not a number"));
  EXPECT_TRUE(HasPart(lines, "fewer than three fields"));
}

// How the host's record is read: the fourth field is the parameter only when there are
// exactly four fields and it is not empty; otherwise the operation runs without one.
TEST_F(AdManderTest, TheRecordDecidesTheArgument) {
  auto* bridge = AdMander::Instance;
  GameObject& menu = MenuControl::Instance->gameObject();
  struct Case {
    std::string tail;
    bool grants;
  };
  const Case cases[] = {
      {"", true},      // three fields
      {",", true},     // an empty fourth field
      {",a,b", true},  // more than four fields: no argument
      {",,", true},    // five fields, all past the third empty
      {",x", false},   // a parameter: GetRandomSprite takes none
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tail);
    bridge->objects.clear();
    bridge->ShowReward("GetRandomSprite", "MenuControl", menu);
    Lines();
    bridge->RewardCallBack(MenuId() + ",GetRandomSprite,MenuControl" + c.tail);
    auto lines = Lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "11"), c.grants ? 1 : 0);
    EXPECT_EQ(bridge->objects.size(), c.grants ? 0u : 1u);
  }
}

TEST_F(AdManderTest, AtMostSixteenRequestsWaitAndTheOldestGoesFirst) {
  auto* bridge = AdMander::Instance;
  GameObject& menu = MenuControl::Instance->gameObject();
  Lines();
  for (int i = 0; i < 20; ++i)
    bridge->ShowReward("GetRandomSprite", "MenuControl", menu, "n" + std::to_string(i));
  ASSERT_EQ(bridge->objects.size(), AdMander::kMaxPendingRewards);
  EXPECT_EQ(bridge->objects.front().record, MenuId() + ",GetRandomSprite,MenuControl,n4");
  EXPECT_EQ(bridge->objects.back().record, MenuId() + ",GetRandomSprite,MenuControl,n19");
  auto lines = Lines();
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.find("forgotten") != l.npos; }),
            4);
}

TEST_F(AdManderTest, TwoRequestsForOneTargetRunTwiceAndLeaveNothingWaiting) {
  auto* bridge = AdMander::Instance;
  bridge->cheating = false;
  GameObject& menu = MenuControl::Instance->gameObject();
  bridge->ShowReward("GetRandomSprite", "MenuControl", menu);
  bridge->ShowReward("GetRandomSprite", "MenuControl", menu);
  ASSERT_EQ(bridge->objects.size(), 2u);
  const std::string record = MenuId() + ",GetRandomSprite,MenuControl";
  Lines();
  bridge->RewardCallBack(record);
  bridge->RewardCallBack(record);
  auto lines = Lines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "11"), 2);
  EXPECT_TRUE(bridge->objects.empty());
  bridge->RewardCallBack(record);
  EXPECT_FALSE(Has(Lines(), "11")) << "a third callback has no request left";
}

TEST_F(AdManderTest, CheatingOnlyLogsClicksAndRewardsAtOnce) {
  AdMander::Instance->cheating = true;
  Lines();
  AdMander::Report("Pause");
  auto lines = Lines();
  EXPECT_TRUE(Has(lines, "------点击按钮: Pause------"));
  EXPECT_FALSE(HasPart(lines, "host call BtnClick"));
  Run("click btRandomSprite");
  EXPECT_TRUE(scene.settings.HasKey(KeySave::idSpriteFace)) << "granted before the click returns";
  lines = Lines();
  EXPECT_FALSE(HasPart(lines, "host call ShowReward"));
  EXPECT_TRUE(AdMander::Instance->objects.empty());
}

TEST_F(AdManderTest, OnlyWebAddressesOpenAndTheReceivedOneWins) {
  std::vector<std::string> opened;
  AdMander::Instance->openUrl = [&](const std::string& u) {
    opened.push_back(u);
    return true;
  };
  AdMander::Instance->PA();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], AdMander::Instance->defaultPAURL) << "the desktop host names the default";
  Run("host PAChangeCallBack https://example.org/p\nclick PA");
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[1], "https://example.org/p");
  Run("host PAChangeCallBack\nclick PA");
  ASSERT_EQ(opened.size(), 3u) << "an empty answer keeps the address in force";
  EXPECT_EQ(opened[2], "https://example.org/p");
  for (const char* url : {"javascript:alert(1)", "file:///etc/passwd", "intent://x", "ftp://x"})
    Run(std::string("host PAChangeCallBack ") + url + "\nclick PA");
  for (std::string url :
       {std::string("http\x1a\x0f\x0f") + "evil.example", std::string("https://a.example/\"x")})
    AdMander::Instance->PAChangeCallBack(url), AdMander::Instance->PA();
  AdMander::PAURL.clear();
  AdMander::Instance->PA();
  EXPECT_EQ(opened.size(), 3u);
  EXPECT_TRUE(HasPart(Lines(), "Privacy address refused"));
}

TEST_F(AdManderTest, SubscribersAreToldFromACopyOfTheList) {
  int told = 0;
  int owners[3] = {0, 1, 2};  // only their addresses matter
  // The first subscriber leaves and adds another while being told.
  AdMander::Subscribe(AdMander::platformChangeAction, &owners[0], [&](const std::string&) {
    ++told;
    AdMander::Unsubscribe(AdMander::platformChangeAction, &owners[0]);
    AdMander::Subscribe(AdMander::platformChangeAction, &owners[2],
                        [&](const std::string&) { told += 100; });
  });
  AdMander::Subscribe(AdMander::platformChangeAction, &owners[1],
                      [&](const std::string&) { ++told; });
  Run("host PlatformChangeCallBack vivo");
  EXPECT_EQ(told, 2);
  EXPECT_EQ(AdMander::platformString, "vivo");
  EXPECT_EQ(AdMander::Instance->platform, "vivo");
  AdMander::Unsubscribe(AdMander::platformChangeAction, &owners[1]);
  AdMander::Unsubscribe(AdMander::platformChangeAction, &owners[2]);
}

TEST_F(AdManderTest, ASecondBridgeNamesItselfAndGoesWhileAnswersStillReachTheFirst) {
  Lines();
  scene.CreateObject("AdMander2").AddComponent<AdMander>();
  scene.AwakePending();
  Run("frames 1");
  EXPECT_EQ(scene.Find("AdMander2"), nullptr);
  auto lines = Lines();
  EXPECT_TRUE(Has(lines, "host call GetName AdMander2"));
  EXPECT_TRUE(Has(lines, "host call GetName AdMander")) << "the bridge that stays names itself";
  EXPECT_EQ(AdMander::Instance->gameObject().name, "AdMander");
  AdMander::Instance->ChangePA();
  Run("frames 5");
  EXPECT_FALSE(HasPart(Lines(), "dropped")) << "the host's answer reached a live bridge";
}

TEST_F(AdManderTest, UnknownHostMessagesOnlyLog) {
  Run("host NoSuchCallBack x\nhost AgeTextCallBack\nframes 2");
  EXPECT_TRUE(HasPart(Lines(), "unknown callback: NoSuchCallBack"));
}

// A bare scene: a target removed before its callback is not found, never touched.
TEST(AdManderBare, ARemovedTargetCountsAsNotFound) {
  Log::SetEcho(false);
  Scene scene;
  scene.CreateObject("AdMander").AddComponent<AdMander>();
  GameObject& target = scene.CreateObject("Menu");
  target.AddComponent<MenuControl>();
  scene.AwakePending();
  scene.Tick(1.f / 60);
  auto* bridge = AdMander::Instance;
  bridge->ShowReward("GetRandomSprite", "MenuControl", target);
  const std::string record = bridge->objects.at(0).record;
  scene.Destroy(target);
  scene.Tick(1.f / 60);
  Log::Clear();
  bridge->RewardCallBack(record);
  auto lines = Log::Lines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "11"), 0);
  EXPECT_EQ(bridge->objects.size(), 1u);
}

}  // namespace
}  // namespace arena
