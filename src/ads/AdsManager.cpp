#include "ads/AdsManager.h"

#include <algorithm>
#include <cmath>

#include "ads/PrivacyConsent.h"
#include "platform/ads/AdNetworks.h"
#include "platform/audio/AudioMix.h"
#include "platform/core/FieldTableBuilder.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "profile/Wallet.h"

namespace arena {

const FieldTable& AdsManager::Fields() const {
  static const FieldTable t =
      FieldTable::Of<AdsManager>()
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
          .Field("setUp", &AdsManager::setUp_)
          .Field("breakGapSeconds", &AdsManager::breakGapSeconds)
          .Field("skipFirstBreak", &AdsManager::skipFirstBreak)
          .Field("retryFirstSeconds", &AdsManager::retryFirstSeconds)
          .Field("retryMaxSeconds", &AdsManager::retryMaxSeconds)
          .Getter("breakShowing", [](const AdsManager& m) { return m.breakShowing(); })
          // The simulated networks' fill and load time (scripts).
          .Property(
              "adFill",
              [](const AdsManager& m) { return m.scene().System<AdNetworks>().simulation().fill; },
              [](AdsManager& m, const nlohmann::json& j) {
                return j.is_number() && m.scene().System<AdNetworks>().SetFill(j.get<float>());
              })
          .Property(
              "adLoadMs",
              [](const AdsManager& m) {
                return std::lround(1000.f *
                                   m.scene().System<AdNetworks>().simulation().loadSeconds);
              },
              [](AdsManager& m, const nlohmann::json& j) {
                return j.is_number_integer() && m.scene().System<AdNetworks>().SetLoadSeconds(
                                                    static_cast<float>(j.get<int64_t>()) / 1000.f);
              });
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
  PrivacyConsent::Forget(this);
  ReleaseAfterBreak();
  if (Instance == this) Instance = nullptr;
}

void AdsManager::Start() {
  gameObject().dontDestroyOnLoad = true;
  // No network is chosen, set up or asked for a banner before the player's consent.
  PrivacyConsent::WhenGiven(this, [this] { StartNetworks(); });
}

void AdsManager::StartNetworks() {
  IsShowADM = yourTypeADS == typeADS::Admob;
  IsShowKestrel = yourTypeADS == typeADS::Kestrel;
  setupIn_ = kSetupSeconds;
  if (IsShowADM) RequestBanner();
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
      if (*alive) rewardedRetry_ = {};
    };
    rewardBasedVideo->OnAdFailedToLoad += [this, alive] {
      if (*alive) Failed(rewardedRetry_, "rewarded video");
    };
    RequestRewardBasedVideo();
  }
  setUp_ = true;
}

void AdsManager::InitKestrel() { scene().System<AdNetworks>().Kestrel().Initialize(gameId, false); }

void AdsManager::RequestInterstitial() {
  if (interstitial) interstitial->Destroy();
  interstitial = scene().System<AdNetworks>().AdMob().CreateInterstitial(adUnitId);
  interstitialRetry_.left = -1.f;
  interstitial->LoadAd(admob::AdRequest{});
  interstitial->OnAdClosed += [this] { Interstitial_OnAdClosed(); };
  interstitial->OnAdOpening += [this] { Interstitial_OnAdOpening(); };
  interstitial->OnAdLoaded += [this] { interstitialRetry_ = {}; };
  interstitial->OnAdFailedToLoad += [this] { Failed(interstitialRetry_, "interstitial"); };
}

void AdsManager::Interstitial_OnAdOpening() {
  breakShown_ = true;
  lastBreakAt_ = scene().time.time;
  HoldForBreak();
}

void AdsManager::Interstitial_OnAdClosed() {
  ReleaseAfterBreak();
  // The shown break is off the screen: now the next one may load in its place.
  RequestInterstitial();
}

void AdsManager::RequestRewardBasedVideo() {
  rewardedRetry_.left = -1.f;
  if (rewardBasedVideo) rewardBasedVideo->LoadAd(admob::AdRequest{}, adUnitIdRw);
}

void AdsManager::Failed(Retry& r, const char* what) {
  const float first = std::max(retryFirstSeconds, 0.f);
  r.left = r.next > 0.f ? r.next : first;
  r.next = std::min(std::max(r.left * 2.f, first), std::max(retryMaxSeconds, first));
  Log::Info(std::string("The ") + what + " did not load: asking again in " +
            std::to_string(static_cast<int>(r.left)) + " s");
}

bool AdsManager::Due(Retry& r, float dt) {
  if (r.left < 0.f) return false;
  r.left -= dt;
  if (r.left > 0.f) return false;
  r.left = -1.f;
  return true;
}

void AdsManager::Update() {
  // Real time: the menu holds scaled time still, and the networks load in real time. A new
  // request keeps the doubled wait: it starts afresh only once a load succeeds.
  const float dt = scene().time.unscaledDeltaTime;
  if (setupIn_ >= 0.f) {
    setupIn_ -= dt;
    if (setupIn_ <= 0.f) {
      setupIn_ = -1.f;
      SettupInfor();
    }
  }
  if (Due(interstitialRetry_, dt)) RequestInterstitial();
  if (Due(rewardedRetry_, dt)) RequestRewardBasedVideo();
}

void AdsManager::HoldForBreak() {
  if (breakHold_) return;
  breakHold_ = true;
  heldTimeScale_ = scene().time.timeScale;
  scene().time.timeScale = 0.f;
  ++scene().System<AudioMix>().silenced;
}

void AdsManager::ReleaseAfterBreak() {
  if (!breakHold_) return;
  breakHold_ = false;
  // Only our own pause is undone: one the player or the flow made meanwhile stays.
  if (scene().time.timeScale == 0.f) scene().time.timeScale = heldTimeScale_;
  auto& mix = scene().System<AudioMix>();
  if (mix.silenced > 0) --mix.silenced;
}

bool AdsManager::BreakDue() {
  ++returnsToMenu_;
  if (skipFirstBreak && returnsToMenu_ == 1) {
    Log::Info("No break on the first return to the menu");
    return false;
  }
  const double since = scene().time.time - lastBreakAt_;
  if (breakShown_ && since < breakGapSeconds) {
    Log::Info("No break: the last one was " + std::to_string(static_cast<int>(since)) +
              " s of play ago");
    return false;
  }
  return true;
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
  if (!PrivacyConsent::Given()) return Log::Info("No consent to ads: no break");
  if (numLevelShow <= 0) numLevelShow = 1;
  if (numOpenLevel % numLevelShow != 0) return;
  if (!BreakDue()) return;
  Log::Info("ShowReward Videos");
  if (IsShowKestrel) {
    Log::Info("ShowFull  kestrel");
    if (!setUp_) return Log::Info("Ads are not set up yet: no break");
    ShowKestrelAds5s();
  } else if (IsShowADM) {
    Log::Info("ShowFull admob");
    if (!interstitial) return Log::Info("Ads are not set up yet: no break");
    if (interstitial->IsLoaded())
      interstitial->Show();  // the next one is requested when this one closes
    else
      Log::Info("Interstitial not loaded yet: no break");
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
  breakShown_ = true;
  lastBreakAt_ = scene().time.time;
  HoldForBreak();
  sdk.Show(idADSKestrel5s, [this, alive](kestrel::ShowResult) {
    if (!*alive) return;
    ReleaseAfterBreak();
    InitKestrel();
  });
}

void AdsManager::ShowRewardVideo() {
  Log::Info("ShowReward Videos");
  if (!PrivacyConsent::Given()) {
    PrivacyConsent::SayAVideoNeedsConsent();
    return Log::Info("No consent to ads: no video");
  }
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
  if (rewardBasedVideo->IsLoaded())
    rewardBasedVideo->Show();  // the next one is requested when this one closes
  else
    Log::Info("Rewarded video not loaded yet");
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
