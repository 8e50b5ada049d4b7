// The ad manager over the simulated networks: the period rule, the delayed setup, the
// next ad only after the shown one closes, the banner and the second network's results.
#include "ads/AdsFixture.h"
#include "ads/AdsManager.h"
#include "platform/ads/AdNetworks.h"
#include "platform/ads/SimulatedKestrel.h"
#include "platform/audio/AudioMix.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace arena {
namespace {

class AdsManagerTest : public AdsFixture {
 protected:
  /// Without the break pacing, so every break these tests ask for may show.
  explicit AdsManagerTest(AppOptions options = {}) : AdsFixture(options) {
    ads().skipFirstBreak = false;
    ads().breakGapSeconds = 0;
  }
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

// Breaks as the game is tuned: none on the first return to the menu, then at most one per
// 90 s of match time, with the match and its sound held still under it.
class BreakPacingTest : public AdsFixture {
 protected:
  AdsManager& ads() { return *AdsManager::Instance; }
  void PlayAndBack() { Run("click btPlayGame\nframes 30\nclick btMenu\nframes 2"); }
};

TEST_F(BreakPacingTest, TwoReturnsWithinTheGapShowOneBreakAndTheMatchStandsStillUnderIt) {
  ASSERT_EQ(ads().breakGapSeconds, 90.f) << "the tuned gap";
  Run("frames 2\nclick btPlayGame\nframes 120\nclick btMenu\nframes 2");
  EXPECT_EQ(scene.Find("AdInterstitial"), nullptr);
  EXPECT_TRUE(Has(Lines(), "No break on the first return to the menu"));
  PlayAndBack();
  ASSERT_TRUE(Active("AdInterstitial"));
  EXPECT_EQ(Value("Time.timeScale"), 0);
  const float loudness = scene.System<AudioMix>().sound;
  EXPECT_EQ(scene.System<AudioMix>().Sound(), 0.f);
  EXPECT_EQ(scene.System<AudioMix>().Music(), 0.f);
  const double before = Value("Time.time").get<double>();
  const auto player = Value("Player.Transform.position");
  Run("frames 200");
  EXPECT_EQ(Value("Time.time").get<double>(), before) << "no match time passes under a break";
  EXPECT_EQ(Value("Player.Transform.position"), player);
  Run("click btCloseAdInterstitial\nframes 2");
  EXPECT_EQ(Value("Time.timeScale"), 1) << "the match behind the menu runs on, as before";
  EXPECT_EQ(scene.System<AudioMix>().Sound(), loudness);
  Run("frames 60");
  Lines();
  PlayAndBack();
  EXPECT_EQ(scene.Find("AdInterstitial"), nullptr) << "a second return within 90 s";
  EXPECT_TRUE(HasPart(Lines(), "No break: the last one was"));
  Run("dt 0.5\nframes 180\ndt 0.0166667");
  PlayAndBack();
  EXPECT_TRUE(Active("AdInterstitial")) << "90 s of match time later";
}

// Every way a load can end, on the simulated AdMob: the fill share and the load time come
// from the command line or from `set`, as a QA script drives them.
class AdOutcomeTest : public AdsManagerTest {
 protected:
  explicit AdOutcomeTest(AppOptions options = {}) : AdsManagerTest(options) {}
  admob::InterstitialAd* shown() { return ads().interstitial.get(); }
  std::vector<int> RetryWaits(const std::vector<std::string>& lines) {
    std::vector<int> waits;
    const std::string head = "The interstitial did not load: asking again in ";
    for (const auto& l : lines)
      if (l.rfind(head, 0) == 0) waits.push_back(std::stoi(l.substr(head.size())));
    return waits;
  }
};

struct NoFill : AdOutcomeTest {
  static AppOptions Options() {
    AppOptions o;
    o.adFill = 0;
    return o;
  }
  NoFill() : AdOutcomeTest(Options()) {}
};

TEST_F(NoFill, NothingShowsAndFailedLoadsAreAskedAgainWithADoublingWait) {
  EXPECT_EQ(Value("AdsManager.AdsManager.adFill"), 0);
  Run("frames 2\nclick btPlayGame\nframes 120\nclick btMenu\nframes 2");
  EXPECT_EQ(scene.Find("AdBanner"), nullptr);
  EXPECT_EQ(scene.Find("AdInterstitial"), nullptr);
  EXPECT_TRUE(Has(Lines(), "Interstitial not loaded yet: no break"));
  std::vector<int> waits;
  for (int i = 0; i < 15; ++i) {  // in steps: the log keeps only its latest lines
    Run("dt 0.1\nframes 100");
    for (int w : RetryWaits(Lines())) waits.push_back(w);
  }
  EXPECT_EQ(waits, (std::vector<int>{2, 4, 8, 16, 32, 64, 64}))
      << "the first wait of 1 s came before; the wait stops growing at 64 s";
  // The network fills again: the next retry loads, and the wait starts afresh.
  Run("set AdsManager.AdsManager.adFill 1\nframes 700");
  EXPECT_TRUE(ads().interstitial->IsLoaded());
  EXPECT_LT(ads().interstitialRetryIn(), 0.f);
  Run("set AdsManager.AdsManager.adFill 0\nclick btPlayGame\nframes 2\nclick btMenu\nframes 2");
  ASSERT_TRUE(Active("AdInterstitial"));
  Run("dt 0.0166667\nframes 200\nclick btCloseAdInterstitial\nframes 70");
  EXPECT_EQ(RetryWaits(Lines()), (std::vector<int>{1}));
}

TEST_F(AdOutcomeTest, ALateLoadMissesTheBreakAndServesTheNextOne) {
  Run("set AdsManager.AdsManager.adLoadMs 5000");
  EXPECT_EQ(Value("AdsManager.AdsManager.adLoadMs"), 5000);
  Run("frames 2\nclick btPlayGame\nframes 120\nclick btMenu\nframes 2");
  EXPECT_EQ(scene.Find("AdInterstitial"), nullptr);
  EXPECT_TRUE(Has(Lines(), "Interstitial not loaded yet: no break"));
  admob::InterstitialAd* loading = shown();
  Run("frames 300");
  EXPECT_EQ(shown(), loading) << "a slow load is waited for, not asked again";
  EXPECT_TRUE(shown()->IsLoaded());
  Run("click btPlayGame\nframes 2\nclick btMenu\nframes 2");
  EXPECT_TRUE(Active("AdInterstitial"));
}

TEST_F(AdOutcomeTest, OutOfRangeSimulationValuesAreRefused) {
  for (const char* line :
       {"set AdsManager.AdsManager.adFill 1.5", "set AdsManager.AdsManager.adFill -0.1",
        "set AdsManager.AdsManager.adLoadMs -5", "set AdsManager.AdsManager.adLoadMs 2.5"}) {
    out.str("");
    std::istringstream in(line);
    const int before = runner.errors();
    runner.RunStream(in, false);
    EXPECT_EQ(runner.errors(), before + 1) << line;
  }
  EXPECT_EQ(Value("AdsManager.AdsManager.adFill"), 1);
  EXPECT_EQ(Value("AdsManager.AdsManager.adLoadMs"), 1000);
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
  EXPECT_EQ(Value("Time.timeScale"), 0) << "the match stands still under the break";
  Run("frames 320");
  EXPECT_EQ(scene.Find("AdKestrel"), nullptr);
  EXPECT_EQ(Value("Time.timeScale"), 1) << "and runs on behind the menu once it is over";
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
