#include "platform/ads/SimulatedAdMob.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/StandInAd.h"

namespace arena::admob {

namespace {
bool AllDigits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}
bool IsId(const std::string& id, char joint) {
  constexpr std::string_view kPrefix = "ca-app-pub-";
  if (id.rfind(kPrefix, 0) != 0) return false;
  std::string_view rest = std::string_view(id).substr(kPrefix.size());
  size_t at = rest.find(joint);
  return at != std::string_view::npos && AllDigits(rest.substr(0, at)) &&
         AllDigits(rest.substr(at + 1));
}
}  // namespace

bool MobileAds::IsAppId(const std::string& id) { return IsId(id, '~'); }
bool MobileAds::IsUnitId(const std::string& id) { return IsId(id, '/'); }

/// What every simulated ad shares: a load that takes a while and fills or fails.
struct SimulatedMobileAds::Ad {
  explicit Ad(SimulatedMobileAds& n) : net(n) { net.Track(this); }
  virtual ~Ad() {
    *alive = false;
    net.Untrack(this);
  }
  void StartLoad() {
    loaded = false;
    loadLeft = net.simulation().loadSeconds;
  }
  void Advance(float dt) {
    if (loadLeft < 0) return;
    loadLeft -= dt;
    if (loadLeft > 0) return;
    loadLeft = -1;
    loaded = net.DrawFill();
    if (loaded)
      Loaded();
    else
      Failed();
  }
  virtual void Loaded() = 0;
  virtual void Failed() = 0;

  SimulatedMobileAds& net;
  float loadLeft = -1;  // real seconds; below 0 no load is running
  bool loaded = false;
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

namespace {

class SimInterstitial : public InterstitialAd, public SimulatedMobileAds::Ad {
 public:
  SimInterstitial(SimulatedMobileAds& n, std::string unit) : Ad(n), unit_(std::move(unit)) {}
  void LoadAd(const AdRequest&) override {
    if (!destroyed_) StartLoad();
  }
  bool IsLoaded() const override { return loaded && !destroyed_; }
  void Show() override {
    if (!IsLoaded()) return Log::Info("admob: interstitial " + unit_ + " is not ready");
    if (net.showing()) return Log::Info("admob: another ad is on screen");
    loaded = false;  // an interstitial is shown once
    net.SetShowing(true);
    OnAdOpening.Invoke();
    StandInAd::Look look;
    look.name = "AdInterstitial";
    look.title = "Interstitial";
    look.caption = "Simulated AdMob ad " + unit_;
    look.seconds = look.closeAfter = net.simulation().interstitialCloseAfter;
    look.endsByItself = false;
    look.tint = {0.1f, 0.16f, 0.3f, 0.97f};
    SimulatedMobileAds* network = &net;
    StandInAd::Open(net.scene(), look, [this, network, alive = alive](bool) {
      network->SetShowing(false);
      if (*alive && !destroyed_) OnAdClosed.Invoke();
    });
  }
  void Destroy() override {
    destroyed_ = true;
    loadLeft = -1;
  }
  void Loaded() override {
    if (!destroyed_) OnAdLoaded.Invoke();
  }
  void Failed() override {
    if (!destroyed_) OnAdFailedToLoad.Invoke();
  }

 private:
  std::string unit_;
  bool destroyed_ = false;
};

class SimRewarded : public RewardBasedVideoAd, public SimulatedMobileAds::Ad {
 public:
  explicit SimRewarded(SimulatedMobileAds& n) : Ad(n) {}
  void LoadAd(const AdRequest&, const std::string& unit) override {
    unit_ = unit;
    if (!loaded && loadLeft < 0) StartLoad();  // a load already running or done stands
  }
  bool IsLoaded() const override { return loaded; }
  void Show() override {
    if (!loaded) return Log::Info("admob: rewarded video is not ready");
    if (net.showing()) return Log::Info("admob: another ad is on screen");
    loaded = false;
    net.SetShowing(true);
    OnAdOpening.Invoke();
    StandInAd::Look look;
    look.name = "AdRewardedVideo";
    look.title = "Rewarded video";
    look.caption = "Simulated AdMob ad " + unit_;
    look.seconds = net.simulation().rewardedSeconds;
    look.tint = {0.12f, 0.2f, 0.12f, 0.97f};
    SimulatedMobileAds* network = &net;
    StandInAd::Open(net.scene(), look, [this, network, alive = alive](bool watched) {
      network->SetShowing(false);
      if (!*alive) return;
      if (watched) OnAdRewarded.Invoke(Reward{"coins", 1});
      OnAdClosed.Invoke();
    });
  }
  void Loaded() override { OnAdLoaded.Invoke(); }
  void Failed() override { OnAdFailedToLoad.Invoke(); }

 private:
  std::string unit_;
};

class SimBanner : public BannerView, public SimulatedMobileAds::Ad {
 public:
  SimBanner(SimulatedMobileAds& n, std::string unit) : Ad(n), unit_(std::move(unit)) {}
  ~SimBanner() override { Destroy(); }
  void LoadAd(const AdRequest&) override {
    if (!destroyed_) StartLoad();
  }
  void Hide() override {
    hidden_ = true;
    if (GameObject* strip = Strip()) strip->SetActive(false);
  }
  void Show() override {
    hidden_ = false;
    if (GameObject* strip = Strip()) strip->SetActive(true);
  }
  void Destroy() override {
    destroyed_ = true;
    loadLeft = -1;
    if (GameObject* strip = Strip(); strip && !strip->destroyed()) net.scene().Destroy(*strip);
    stripId_ = 0;
  }
  float HeightInDesignUnits() const override { return net.simulation().bannerHeight; }
  void Loaded() override {
    if (destroyed_) return;
    GameObject* strip = Strip();
    if (!strip) {
      strip = &StandInAd::Banner(net.scene(), "AdBanner", "Simulated AdMob banner",
                                 net.simulation().bannerHeight, 900);
      stripId_ = strip->id();
    }
    strip->SetActive(!hidden_);
    OnAdLoaded.Invoke();
  }
  void Failed() override {
    if (destroyed_) return;
    OnAdFailedToLoad.Invoke();
    // A banner refreshes by itself: an empty slot is tried again later.
    loadLeft = kRetrySeconds;
  }

 private:
  static constexpr float kRetrySeconds = 10.f;
  std::string unit_;
  bool hidden_ = false;
  bool destroyed_ = false;
  /// The stand-in strip, found by id: when the scene closes it may be freed before the
  /// banner is, and a pointer kept here would then dangle.
  GameObject* Strip() const {
    if (stripId_ == 0) return nullptr;
    for (const auto& o : net.scene().objects())
      if (o->id() == stripId_) return o.get();
    return nullptr;
  }
  uint64_t stripId_ = 0;
};

}  // namespace

SimulatedMobileAds::SimulatedMobileAds(Scene& scene, AdSimulation sim)
    : scene_(scene), sim_(sim), rng_(sim.seed) {}

SimulatedMobileAds::~SimulatedMobileAds() { rewarded_.reset(); }

void SimulatedMobileAds::Initialize(const std::string& appId) {
  if (!IsAppId(appId)) Log::Warn("admob: " + appId + " is not an application id (ca-app-pub-N~N)");
  initialized_ = true;
}

std::unique_ptr<InterstitialAd> SimulatedMobileAds::CreateInterstitial(const std::string& unit) {
  if (!IsUnitId(unit)) Log::Warn("admob: " + unit + " is not a unit id (ca-app-pub-N/N)");
  return std::make_unique<SimInterstitial>(*this, unit);
}

RewardBasedVideoAd& SimulatedMobileAds::RewardBasedVideo() {
  if (!rewarded_) rewarded_ = std::make_unique<SimRewarded>(*this);
  return *rewarded_;
}

std::unique_ptr<BannerView> SimulatedMobileAds::CreateBanner(const std::string& unit, AdSize,
                                                             AdPosition) {
  if (!IsUnitId(unit)) Log::Warn("admob: " + unit + " is not a unit id (ca-app-pub-N/N)");
  return std::make_unique<SimBanner>(*this, unit);
}

void SimulatedMobileAds::Track(Ad* ad) { ads_.push_back(ad); }

void SimulatedMobileAds::Untrack(Ad* ad) {
  ads_.erase(std::remove(ads_.begin(), ads_.end(), ad), ads_.end());
}

bool SimulatedMobileAds::DrawFill() {
  if (sim_.fill >= 1.f) return true;
  if (sim_.fill <= 0.f) return false;
  return std::uniform_real_distribution<float>(0.f, 1.f)(rng_) < sim_.fill;
}

void SimulatedMobileAds::Poll() {
  // Most frames no load is running: nothing to advance, no copy to make.
  if (std::none_of(ads_.begin(), ads_.end(), [](const Ad* ad) { return ad->loadLeft >= 0; }))
    return;
  const float dt = scene_.time.unscaledDeltaTime;
  // Handlers may make or release ads: walk a copy and skip the ones gone meanwhile.
  walk_.assign(ads_.begin(), ads_.end());
  for (Ad* ad : walk_)
    if (std::find(ads_.begin(), ads_.end(), ad) != ads_.end()) ad->Advance(dt);
}

}  // namespace arena::admob
