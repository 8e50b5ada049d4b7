// The simulated ad networks: loads take real time, fill by the share, readiness follows
// the load, and shows are refused while another ad is on screen.
#include <gtest/gtest.h>

#include "platform/ads/AdNetworks.h"
#include "platform/ads/SimulatedAdMob.h"
#include "platform/ads/SimulatedKestrel.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/StandInAd.h"

namespace arena {
namespace {

struct SimulatedAdsTest : ::testing::Test {
  SimulatedAdsTest() { Log::SetEcho(false); }
  void Use(float fill) {
    AdSimulation sim;
    sim.fill = fill;
    sim.seed = 3;
    scene.System<AdNetworks>().Simulate(sim);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene.Tick(1.f / 60);
  }
  Scene scene;
};

TEST_F(SimulatedAdsTest, AnInterstitialLoadsThenShowsOnceAndClosesByItsButton) {
  Use(1);
  auto& sdk = scene.System<AdNetworks>().AdMob();
  auto ad = sdk.CreateInterstitial("ca-app-pub-1/2");
  int loaded = 0, opened = 0, closed = 0;
  ad->OnAdLoaded += [&] { ++loaded; };
  ad->OnAdOpening += [&] { ++opened; };
  ad->OnAdClosed += [&] { ++closed; };
  ad->Show();
  EXPECT_EQ(opened, 0) << "nothing shows before it has loaded";
  ad->LoadAd({});
  Frames(30);
  EXPECT_FALSE(ad->IsLoaded());
  Frames(31);
  EXPECT_TRUE(ad->IsLoaded());
  EXPECT_EQ(loaded, 1);
  ad->Show();
  EXPECT_EQ(opened, 1);
  EXPECT_FALSE(ad->IsLoaded()) << "shown once";
  Frames(300);
  EXPECT_EQ(closed, 0) << "an interstitial waits for its close button";
  scene.Find("AdInterstitial")->GetComponent<StandInAd>()->Close();
  EXPECT_EQ(closed, 1);
}

TEST_F(SimulatedAdsTest, FillDecidesWhetherLoadsSucceed) {
  for (float fill : {0.f, 0.5f}) {
    Use(fill);
    auto& sdk = scene.System<AdNetworks>().AdMob();
    int ok = 0, failed = 0;
    for (int i = 0; i < 40; ++i) {
      auto ad = sdk.CreateInterstitial("ca-app-pub-1/2");
      ad->OnAdLoaded += [&] { ++ok; };
      ad->OnAdFailedToLoad += [&] { ++failed; };
      ad->LoadAd({});
      Frames(61);
    }
    EXPECT_EQ(ok + failed, 40);
    if (fill == 0.f) {
      EXPECT_EQ(ok, 0);
    } else {
      EXPECT_TRUE(ok > 5 && failed > 5) << ok << " filled";
    }
  }
}

TEST_F(SimulatedAdsTest, KestrelPlacementsAreReadyAfterInitialiseAndOneShowsAtATime) {
  Use(1);
  auto& sdk = scene.System<AdNetworks>().Kestrel();
  EXPECT_FALSE(sdk.IsReady("video"));
  sdk.Initialize("3900834", false);
  Frames(61);
  EXPECT_TRUE(sdk.IsReady("video"));
  EXPECT_FALSE(sdk.IsReady("nowhere"));
  std::vector<kestrel::ShowResult> results;
  sdk.Show("rewardedVideo", [&](kestrel::ShowResult r) { results.push_back(r); });
  sdk.Show("video", [&](kestrel::ShowResult r) { results.push_back(r); });
  Frames(2);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0], kestrel::ShowResult::Failed) << "another ad is on screen";
  Frames(300);
  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(results[1], kestrel::ShowResult::Finished);
}

TEST(AdMobIds, PublishedForms) {
  using admob::MobileAds;
  EXPECT_TRUE(MobileAds::IsAppId("ca-app-pub-3940256099942544~3347511713"));
  EXPECT_FALSE(MobileAds::IsAppId("ca-app-pub-3940256099942544/3347511713"));
  EXPECT_TRUE(MobileAds::IsUnitId("ca-app-pub-3940256099942544/1033173712"));
  EXPECT_FALSE(MobileAds::IsUnitId("ca-app-pub-/1"));
  EXPECT_FALSE(MobileAds::IsUnitId("pub-1/2"));
}

}  // namespace
}  // namespace arena
