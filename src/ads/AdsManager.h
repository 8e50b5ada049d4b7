#pragma once
// The one place that talks to the ad networks: AdMob (banner, interstitial breaks, rewarded
// videos) or Kestrel (video placements), chosen by the scene for the whole run. A rewarded
// video watched to its end pays `keyBonues` gold; one closed early pays nothing.
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/AdMob.h"
#include "platform/ads/Kestrel.h"
#include "platform/core/Component.h"

namespace arena {

class Canvas;

enum class typeADS { Admob = 0, Kestrel = 1 };

class AdsManager : public Component {
  ARENA_COMPONENT(AdsManager)
 public:
  static inline AdsManager* Instance = nullptr;

  typeADS yourTypeADS = typeADS::Admob;
  /// A break shows when the level count is a multiple of this.
  int numLevelShow = 1;
  int numOpenLevel = 0;
  /// Gold a rewarded video pays when watched to its end.
  int keyBonues = 1;
  std::string gameId = "3900834";
  // AdMob ids of the build, in AdMob's published forms (these are AdMob's test ids).
  std::string appId = "ca-app-pub-3940256099942544~3347511713";
  std::string adUnitId = "ca-app-pub-3940256099942544/1033173712";
  std::string adUnitIdRw = "ca-app-pub-3940256099942544/5224354917";
  std::string adBaner = "ca-app-pub-3940256099942544/6300978111";
  /// Canvases whose top widgets move below the banner once it shows.
  std::vector<Canvas*> keepClearOfBanner;

  // Breaks that respect the player (tuning): at most one per this many seconds of match
  // (scaled) time, and none on the run's first return to the menu.
  float breakGapSeconds = 90.f;
  bool skipFirstBreak = true;
  // A failed load is asked for again after a wait that doubles from the first to the last.
  float retryFirstSeconds = 1.f;
  float retryMaxSeconds = 64.f;

  static constexpr const char* idADSKestrelReward = "rewardedVideo";
  static constexpr const char* idADSKestrel5s = "video";

  std::unique_ptr<admob::InterstitialAd> interstitial;
  admob::RewardBasedVideoAd* rewardBasedVideo = nullptr;
  std::unique_ptr<admob::BannerView> bannerView;

  void Awake() override;
  void Start() override;
  void Update() override;
  ~AdsManager() override;

  /// An interstitial break, subject to the period rule.
  void ShowFull();
  void ShowRewardVideo();
  void OpenLevel() { ++numOpenLevel; }
  void ShowRewardVideoKestrel();
  void ShowRewardAdmob();
  bool CheckLoadRewardKESTREL();

  /// The break of the back-to-menu action; skipped when no manager is present.
  static void RequestBreak() {
    if (Instance) Instance->ShowFull();
  }

  bool isShowADM() const { return IsShowADM; }
  bool isShowKestrel() const { return IsShowKestrel; }
  bool setUp() const { return setUp_; }
  /// True while a break is on screen: the match is paused and the sound off meanwhile.
  bool breakShowing() const { return breakHold_; }
  /// Real seconds until a failed interstitial is asked for again (below 0: none waits).
  float interstitialRetryIn() const { return interstitialRetry_.left; }

 private:
  /// The first run's choice of network, delayed setup and banner; once consent is given.
  void StartNetworks();
  void SettupInfor();
  void InitKestrel();
  void RequestInterstitial();
  void RequestRewardBasedVideo();
  void RequestBanner();
  void ShowKestrelAds5s();
  void ShowKestrelAdsReward();
  void HandleShowResult(kestrel::ShowResult result);
  void HandleRewardBasedVideoRewarded(const admob::Reward&);
  /// The video was watched to its end: `keyBonues` gold.
  void PayReward();
  void Interstitial_OnAdClosed();
  void Interstitial_OnAdOpening();
  void KeepClearOfBanner();
  /// Whether the pacing lets a break show now; counts the return to the menu.
  bool BreakDue();
  void HoldForBreak();
  void ReleaseAfterBreak();

  /// A wait before the next load after a failed one, in real seconds.
  struct Retry {
    float next = 0.f;   // the wait after the next failure (0: the first wait)
    float left = -1.f;  // below 0: nothing waits
  };
  void Failed(Retry& r, const char* what);
  static bool Due(Retry& r, float dt);

  bool IsShowADM = false;
  bool IsShowKestrel = false;
  bool setUp_ = false;
  /// Real seconds until the SDK set-up; counted on the real clock, so the menu at launch
  /// (time scale 0) does not hold it back. Negative once it ran or when none is due.
  float setupIn_ = -1.f;
  Retry interstitialRetry_;
  Retry rewardedRetry_;
  int returnsToMenu_ = 0;
  bool breakShown_ = false;
  double lastBreakAt_ = 0.0;  // scaled seconds
  bool breakHold_ = false;
  float heldTimeScale_ = 1.f;
  /// Cleared when this manager goes: SDK events after that are ignored.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace arena
