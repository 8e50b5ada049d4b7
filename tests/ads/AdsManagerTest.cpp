// The ad manager over the simulated networks: the period rule, the delayed setup, the
// next ad only after the shown one closes, the banner and the second network's results.
#include "ads/AdsFixture.h"
#include "ads/AdsManager.h"
#include "platform/ads/AdNetworks.h"
#include "platform/ads/SimulatedKestrel.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace arena {
namespace {

class AdsManagerTest : public AdsFixture {
 protected:
  AdsManager& ads() { return *AdsManager::Instance; }
  /// Play, then long enough for the delayed setup and the first loads.
  void PlayAndLoad() { Run("frames 2\nclick btPlayGame\nframes 120"); }
  /// Back to the menu from the match, through the break it shows.
  void BackToMenu() { Run("click btMenu\nframes 200\nclick btCloseAdInterstitial\nframes 2"); }
};

TEST_F(AdsManagerTest, TheSetUpComesHalfASecondAfterLaunchThoughTheMenuHoldsTime) {
  Run("frames 20");
  EXPECT_FALSE(ads().setUp());
  Lines();
  ads().ShowFull();
  ads().ShowRewardVideo();
  Run("frames 2");
  EXPECT_EQ(scene.Find("AdInterstitial"), nullptr);
  EXPECT_EQ(scene.Find("AdRewardedVideo"), nullptr);
  EXPECT_TRUE(HasPart(Lines(), "not set up yet"));
  Run("frames 10");
  EXPECT_EQ(Value("Time.timeScale"), 0.0);
  EXPECT_TRUE(ads().setUp()) << "the set-up counts real time, which the menu does not hold";
}

int Gold(Scene& scene) { return scene.settings.GetInt("Gold", 0); }

TEST_F(AdsManagerTest, AVideoWatchedToItsEndFromTheLaunchMenuPaysOnce) {
  scene.settings.SetInt("Gold", 7);
  Run("frames 120\nclick ClickShowPanelVIdeos\nclick ClickShowRewardADS\nframes 2");
  ASSERT_TRUE(Active("AdRewardedVideo")) << "WATCH works before any Play";
  Run("frames 200");
  EXPECT_EQ(Gold(scene), 7) << "nothing before the end";
  Run("frames 120");
  EXPECT_EQ(scene.Find("AdRewardedVideo"), nullptr);
  EXPECT_EQ(Gold(scene), 57);
  EXPECT_EQ(Value("CanvastMenu/GoldGemControl/txtGold.Text.text"), "57");
  Run("frames 600");
  EXPECT_EQ(Gold(scene), 57) << "one video, one payment";

  // Closed early: nothing.
  Run("click ClickShowPanelVIdeos\nclick ClickShowRewardADS\nframes 30\n"
      "click btCloseAdRewardedVideo\nframes 400");
  EXPECT_EQ(scene.Find("AdRewardedVideo"), nullptr);
  EXPECT_EQ(Gold(scene), 57);
}

TEST_F(AdsManagerTest, ThePeriodRule) {
  PlayAndLoad();
  struct Case {
    int numLevelShow, numOpenLevel;
    bool shows;
    int storedPeriod;
  };
  const Case cases[] = {{0, 5, true, 1}, {-2, 3, true, 1}, {3, 4, false, 3}, {3, 6, true, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.numLevelShow * 100 + c.numOpenLevel);
    ads().numLevelShow = c.numLevelShow;
    ads().numOpenLevel = c.numOpenLevel;
    Lines();
    ads().ShowFull();
    auto lines = Lines();
    EXPECT_TRUE(Has(lines, "Call Interstial ADS"));
    EXPECT_EQ(Has(lines, "ShowFull admob"), c.shows);
    EXPECT_EQ(ads().numLevelShow, c.storedPeriod);
    EXPECT_EQ(scene.Find("AdInterstitial") != nullptr, c.shows);
    if (c.shows) Run("frames 200\nclick btCloseAdInterstitial\nframes 80");
  }
}

TEST_F(AdsManagerTest, BackToTheMenuShowsABreakAndTheNextLoadsOnlyAfterItCloses) {
  PlayAndLoad();
  Run("click btMenu\nframes 2");
  ASSERT_TRUE(Active("AdInterstitial"));
  EXPECT_FALSE(Active("btCloseAdInterstitial")) << "the close button comes after a few seconds";
  admob::InterstitialAd* shown = ads().interstitial.get();
  Run("frames 120");
  EXPECT_EQ(ads().interstitial.get(), shown) << "no new request while the break is on screen";
  Run("frames 80\nclick btCloseAdInterstitial\nframes 2");
  EXPECT_EQ(scene.Find("AdInterstitial"), nullptr);
  EXPECT_NE(ads().interstitial.get(), shown) << "the next break is asked for once it closed";
  EXPECT_FALSE(ads().interstitial->IsLoaded());
  Run("frames 70");
  EXPECT_TRUE(ads().interstitial->IsLoaded());
}

TEST_F(AdsManagerTest, TheRewardedOfferPlaysAVideoAndClosesThePanel) {
  PlayAndLoad();
  BackToMenu();
  Run("click ClickShowPanelVIdeos\nclick ClickShowRewardADS\nframes 2");
  EXPECT_FALSE(Active("PanelVideos"));
  EXPECT_TRUE(Active("AdRewardedVideo"));
  EXPECT_FALSE(ads().rewardBasedVideo->IsLoaded());
  Run("frames 320");
  EXPECT_EQ(scene.Find("AdRewardedVideo"), nullptr);
  Run("frames 70");
  EXPECT_TRUE(ads().rewardBasedVideo->IsLoaded()) << "reloaded after it closed";
}

TEST_F(AdsManagerTest, AnUnknownNetworkShowsNothing) {
  ads().yourTypeADS = static_cast<typeADS>(2);
  ads().Start();  // the network is chosen on the first run
  EXPECT_FALSE(ads().isShowADM());
  EXPECT_FALSE(ads().isShowKestrel());
  Lines();
  ads().ShowFull();
  ads().ShowRewardVideo();
  Run("frames 2");
  EXPECT_EQ(scene.Find("AdInterstitial"), nullptr);
  EXPECT_TRUE(HasPart(Lines(), "No ad network chosen"));
}

TEST_F(AdsManagerTest, TheBannerKeepsTheMenuAndHudClear) {
  Run("frames 80");
  ASSERT_NE(scene.Find("AdBanner"), nullptr);
  const float banner = ads().bannerView->HeightInDesignUnits();
  for (const char* name : {"CanvastMenu/txtLevel", "CanvastControl/btMenu",
                           "CanvastControl/MainMenu", "CanvastControl/Leaderboard"}) {
    GameObject* o = scene.Find(name);
    ASSERT_NE(o, nullptr) << name;
    Rect r = o->GetComponent<RectTransform>()->CanvasRect();
    EXPECT_LE(r.y + r.h, Canvas::kDesignHeight - banner) << name;
  }
}

class KestrelTest : public AdsManagerTest {
 protected:
  KestrelTest() {
    AdsManager::Instance->yourTypeADS = typeADS::Kestrel;
    kestrel = static_cast<kestrel::SimulatedAdvertisement*>(&scene.System<AdNetworks>().Kestrel());
  }
  kestrel::SimulatedAdvertisement* kestrel;
};

TEST_F(KestrelTest, AFinishedRewardedVideoPaysGoldAndASkippedOneNothing) {
  PlayAndLoad();
  EXPECT_EQ(scene.Find("AdBanner"), nullptr) << "no banner on the second network";
  ASSERT_TRUE(kestrel->IsReady("rewardedVideo"));
  Run("click btMenu\nframes 2");
  EXPECT_TRUE(Active("AdKestrel")) << "the break is the skippable video";
  Run("frames 320");
  scene.settings.SetInt("Gem", 3);
  Lines();
  Run("click ClickShowPanelVIdeos\nclick ClickShowRewardADS\nframes 320");
  auto lines = Lines();
  EXPECT_TRUE(Has(lines, "ShowReward Videos kestrel"));
  EXPECT_TRUE(Has(lines, "$$$$$$$$$$$$$$ 1 key "));
  EXPECT_EQ(scene.settings.GetInt("Gem", 0), 3);
  EXPECT_EQ(Gold(scene), 50);
  Run("frames 120\nclick ClickShowPanelVIdeos\nclick ClickShowRewardADS\nframes 10\n"
      "click btCloseAdKestrel\nframes 2");
  EXPECT_TRUE(Has(Lines(), "The ad was skipped before reaching the end."));
  EXPECT_EQ(Gold(scene), 50);
}

TEST_F(KestrelTest, ASkippedVideoAndABreakThatIsNotReady) {
  PlayAndLoad();
  kestrel->simulation().fill = 0;  // what loads from now on stays empty
  Run("click btMenu\nframes 320");
  Lines();
  Run("click ClickShowPanelVIdeos\nclick ClickShowRewardADS\nframes 10\nclick btCloseAdKestrel\n"
      "frames 2");
  EXPECT_TRUE(Has(Lines(), "The ad was skipped before reaching the end."));
  const int inits = kestrel->initializeCalls();
  ads().ShowFull();
  EXPECT_TRUE(Has(Lines(), "Ads not ready for placement 'video'"));
  EXPECT_EQ(kestrel->initializeCalls(), inits + 1) << "initialised again after the failed break";
  EXPECT_EQ(scene.Find("AdKestrel"), nullptr);
}

}  // namespace
}  // namespace arena
