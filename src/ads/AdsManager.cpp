#include "ads/AdsManager.h"

#include "menu/Wallet.h"
#include "platform/ads/AdNetworks.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"

namespace arena {

const FieldTable& AdsManager::Fields() const {
  static const FieldTable t = FieldTable::Of<AdsManager>()
                                  .Field("yourTypeADS", &AdsManager::yourTypeADS)
                                  .Field("numLevelShow", &AdsManager::numLevelShow)
                                  .Field("numOpenLevel", &AdsManager::numOpenLevel)
                                  .Field("keyBonues", &AdsManager::keyBonues)
                                  .Field("gameId", &AdsManager::gameId)
                                  .Field("appId", &AdsManager::appId)
                                  .Field("adUnitId", &AdsManager::adUnitId)
                                  .Field("adUnitIdRw", &AdsManager::adUnitIdRw)
                                  .Field("adBaner", &AdsManager::adBaner)
                                  .Field("IsShowADM", &AdsManager::IsShowADM)
                                  .Field("IsShowKestrel", &AdsManager::IsShowKestrel)
                                  .Field("setUp", &AdsManager::setUp_);
  return t;
}

namespace {
/// Real seconds from the first run to the SDK set-up.
constexpr float kSetupSeconds = 0.5f;

std::string NotReady(const char* placement) {
  return std::string("Ads not ready for placement '") + placement + "'";
}
}  // namespace

void AdsManager::Awake() {
  if (!Instance) {
    Instance = this;
    gameObject().dontDestroyOnLoad = true;
  } else if (Instance != this) {
    scene().Destroy(gameObject());
  }
}

AdsManager::~AdsManager() {
  *alive_ = false;
  if (Instance == this) Instance = nullptr;
}

void AdsManager::Start() {
  IsShowADM = yourTypeADS == typeADS::Admob;
  IsShowKestrel = yourTypeADS == typeADS::Kestrel;
  gameObject().dontDestroyOnLoad = true;
  setupIn_ = kSetupSeconds;
  if (IsShowADM) RequestBanner();
}

void AdsManager::Update() {
  if (setupIn_ < 0.f) return;
  setupIn_ -= time().unscaledDeltaTime;
  if (setupIn_ > 0.f) return;
  setupIn_ = -1.f;
  SettupInfor();
}

void AdsManager::SettupInfor() {
  if (IsShowKestrel) {
    InitKestrel();
  } else if (IsShowADM) {
    RequestInterstitial();
    auto& sdk = scene().System<AdNetworks>().AdMob();
    sdk.Initialize(appId);
    rewardBasedVideo = &sdk.RewardBasedVideo();
    auto alive = alive_;
    rewardBasedVideo->OnAdRewarded += [this, alive](const admob::Reward& r) {
      if (*alive) HandleRewardBasedVideoRewarded(r);
    };
    // The next video is asked for once this one has left the screen, or failed to load.
    rewardBasedVideo->OnAdClosed += [this, alive] {
      if (*alive) RequestRewardBasedVideo();
    };
    rewardBasedVideo->OnAdLoaded += [this, alive] {
      if (*alive) rewardedFailed_ = false;
    };
    rewardBasedVideo->OnAdFailedToLoad += [this, alive] {
      if (*alive) rewardedFailed_ = true;
    };
    RequestRewardBasedVideo();
  }
  setUp_ = true;
}

void AdsManager::InitKestrel() { scene().System<AdNetworks>().Kestrel().Initialize(gameId, false); }

void AdsManager::RequestInterstitial() {
  if (interstitial) interstitial->Destroy();
  interstitial = scene().System<AdNetworks>().AdMob().CreateInterstitial(adUnitId);
  interstitialFailed_ = false;
  interstitial->LoadAd(admob::AdRequest{});
  interstitial->OnAdClosed += [this] { Interstitial_OnAdClosed(); };
  interstitial->OnAdOpening += [this] { Interstitial_OnAdOpening(); };
  interstitial->OnAdFailedToLoad += [this] { interstitialFailed_ = true; };
}

void AdsManager::Interstitial_OnAdClosed() {
  // The shown break is off the screen: now the next one may load in its place.
  RequestInterstitial();
}

void AdsManager::RequestRewardBasedVideo() {
  rewardedFailed_ = false;
  if (rewardBasedVideo) rewardBasedVideo->LoadAd(admob::AdRequest{}, adUnitIdRw);
}

void AdsManager::RequestBanner() {
  bannerView = scene().System<AdNetworks>().AdMob().CreateBanner(adBaner, admob::AdSize::Banner(),
                                                                 admob::AdPosition::Top);
  bannerView->OnAdLoaded += [this] { KeepClearOfBanner(); };
  bannerView->LoadAd(admob::AdRequest{});
}

void AdsManager::KeepClearOfBanner() {
  const float h = bannerView ? bannerView->HeightInDesignUnits() : 0.f;
  for (Canvas* c : keepClearOfBanner)
    if (c) c->topInset = h;
}

void AdsManager::ShowFull() {
  Log::Info("Call Interstial ADS");
  if (numLevelShow <= 0) numLevelShow = 1;
  if (numOpenLevel % numLevelShow != 0) return;
  Log::Info("ShowReward Videos");
  if (IsShowKestrel) {
    Log::Info("ShowFull  kestrel");
    if (!setUp_) return Log::Info("Ads are not set up yet: no break");
    ShowKestrelAds5s();
  } else if (IsShowADM) {
    Log::Info("ShowFull admob");
    if (!interstitial) return Log::Info("Ads are not set up yet: no break");
    if (interstitial->IsLoaded()) {
      interstitial->Show();  // the next one is requested when this one closes
    } else {
      Log::Info("Interstitial not loaded yet: no break");
      if (interstitialFailed_) RequestInterstitial();
    }
  } else {
    Log::Warn("No ad network chosen (yourTypeADS " + std::to_string(static_cast<int>(yourTypeADS)) +
              "): no break");
  }
}

void AdsManager::ShowKestrelAds5s() {
  auto& sdk = scene().System<AdNetworks>().Kestrel();
  if (!sdk.IsReady(idADSKestrel5s)) {
    Log::Info(NotReady(idADSKestrel5s));
    return InitKestrel();
  }
  auto alive = alive_;
  sdk.Show(idADSKestrel5s, [this, alive](kestrel::ShowResult) {
    if (*alive) InitKestrel();
  });
}

void AdsManager::ShowRewardVideo() {
  Log::Info("ShowReward Videos");
  if (IsShowKestrel) {
    Log::Info("ShowReward Videos kestrel");
    if (!setUp_) return Log::Info("Ads are not set up yet: no video");
    if (CheckLoadRewardKESTREL())
      ShowKestrelAdsReward();
    else
      InitKestrel();
  } else if (IsShowADM) {
    Log::Info("ShowReward Videos admob");
    ShowRewardAdmob();
  } else {
    Log::Warn("No ad network chosen (yourTypeADS " + std::to_string(static_cast<int>(yourTypeADS)) +
              "): no video");
  }
}

void AdsManager::ShowRewardAdmob() {
  if (!rewardBasedVideo) return Log::Info("Ads are not set up yet: no video");
  if (rewardBasedVideo->IsLoaded()) {
    rewardBasedVideo->Show();  // the next one is requested when this one closes
  } else {
    Log::Info("Rewarded video not loaded yet");
    if (rewardedFailed_) RequestRewardBasedVideo();
  }
}

void AdsManager::ShowRewardVideoKestrel() {
  if (CheckLoadRewardKESTREL()) ShowKestrelAdsReward();
}

bool AdsManager::CheckLoadRewardKESTREL() {
  return scene().System<AdNetworks>().Kestrel().IsReady(idADSKestrelReward);
}

void AdsManager::ShowKestrelAdsReward() {
  auto& sdk = scene().System<AdNetworks>().Kestrel();
  if (!sdk.IsReady(idADSKestrelReward)) return Log::Info(NotReady(idADSKestrelReward));
  auto alive = alive_;
  sdk.Show(idADSKestrelReward, [this, alive](kestrel::ShowResult r) {
    if (!*alive) return;
    HandleShowResult(r);
    InitKestrel();
  });
}

void AdsManager::HandleShowResult(kestrel::ShowResult result) {
  switch (result) {
    case kestrel::ShowResult::Failed:
      Log::Error("The ad failed to be shown.");
      break;
    case kestrel::ShowResult::Skipped:
      Log::Info("The ad was skipped before reaching the end.");
      break;
    case kestrel::ShowResult::Finished:
      Log::Info("$$$$$$$$$$$$$$ 1 key ");
      PayReward();
      break;
  }
}

void AdsManager::HandleRewardBasedVideoRewarded(const admob::Reward&) { PayReward(); }

void AdsManager::PayReward() {
  const int gold = Wallet::AddGold(scene().settings, keyBonues);
  Log::Info("Rewarded video watched: " + std::to_string(keyBonues) + " gold, now " +
            std::to_string(gold));
}

}  // namespace arena
