#include "ads/AdMander.h"

#include <algorithm>
#include <charconv>

#include "ads/PrivacyConsent.h"
#include "ads/RewardOperations.h"
#include "platform/core/FieldTableBuilder.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Utf8.h"
#include "platform/host/HostSystem.h"
#include "platform/net/HttpClient.h"

namespace arena {

const FieldTable& AdMander::Fields() const {
  static const FieldTable t =
      FieldTable::Of<AdMander>()
          .Field("cheating", &AdMander::cheating)
          .Field("platform", &AdMander::platform)
          .Field("defaultPAURL", &AdMander::defaultPAURL)
          .Getter("objects", [](const AdMander& m) { return static_cast<int>(m.objects.size()); })
          .Getter("showAge", [](const AdMander&) { return showAge; })
          .Getter("platformString", [](const AdMander&) { return platformString; })
          .Getter("PAURL", [](const AdMander&) { return PAURL; });
  return t;
}

void AdMander::Subscribe(std::vector<Subscription>& list, const void* owner, Subscriber call) {
  Unsubscribe(list, owner);
  list.push_back({owner, std::move(call)});
}

void AdMander::Unsubscribe(std::vector<Subscription>& list, const void* owner) {
  list.erase(std::remove_if(list.begin(), list.end(),
                            [owner](const Subscription& s) { return s.owner == owner; }),
             list.end());
}

void AdMander::ResetRun() {
  showAge = true;
  platformString.clear();
  PAURL.clear();
  platformChangeAction.clear();
  ageTextAction.clear();
}

int64_t AdMander::InstanceId(const GameObject& o) { return static_cast<int64_t>(o.id()); }

void AdMander::Awake() {
  auto& host = scene().System<HostSystem>();
  if (Instance && Instance != this) {
    // Every bridge names itself when it wakes; a second one under another name would then
    // have the host's answers sent to an object about to go, so the bridge that stays
    // names itself again.
    host.Call("GetName", gameObject().name);
    const std::string& stays = Instance->gameObject().name;
    if (stays != gameObject().name) host.Call("GetName", stays);
    scene().Destroy(gameObject());
    return;
  }
  Instance = this;
  gameObject().dontDestroyOnLoad = true;
  if (PAURL.empty()) PAURL = defaultPAURL;
  if (!openUrl) openUrl = [](const std::string& url) { return OpenUrl(url); };
  host.Listen(*this, [this](const std::string& m, const std::string& a) { OnHostMessage(m, a); });
  host.Call("GetName", gameObject().name);
}

AdMander::~AdMander() {
  if (Instance != this) return;
  Instance = nullptr;
  ResetRun();
}

namespace {

/// A text from the host that a widget shows: no panel has room for more, and a huge one
/// would cost its whole length in the font cache.
constexpr size_t kMaxHostTextBytes = 4096;

std::string Capped(const std::string& text) {
  if (text.size() <= kMaxHostTextBytes) return text;
  const size_t cut = utf8::CutAt(text, kMaxHostTextBytes);
  Log::Warn("Host text of " + std::to_string(text.size()) + " bytes cut to " + std::to_string(cut));
  return text.substr(0, cut);
}

}  // namespace

void AdMander::OnHostMessage(const std::string& method, const std::string& argument) {
  if (method == "RewardCallBack")
    RewardCallBack(argument);
  else if (method == "PlatformChangeCallBack")
    PlatformChangeCallBack(Capped(argument));
  else if (method == "PAChangeCallBack")
    PAChangeCallBack(argument);
  else if (method == "AgeTextCallBack")
    AgeTextCallBack(Capped(argument));
  else
    Log::Warn("Host message to an unknown callback: " + method);
}

bool AdMander::HostAllowed(std::string_view method) const {
  if (PrivacyConsent::Given()) return true;
  Log::Info("No consent to the channel SDK: " + std::string(method) + " not sent");
  return false;
}

void AdMander::BtnClick(std::string_view name) {
  Log::Info("------点击按钮: " + std::string(name) + "------");
  if (cheating) return;
  if (HostAllowed("BtnClick")) scene().System<HostSystem>().Call("BtnClick", name);
}

void AdMander::ShowReward(const std::string& functionName, const std::string& className,
                          GameObject& target, const std::string& param) {
  Log::Info("----观看奖励视频----");
  if (!cheating && !HostAllowed("ShowReward")) return PrivacyConsent::SayAVideoNeedsConsent();
  std::string record = std::to_string(InstanceId(target)) + "," + functionName + "," + className;
  if (!param.empty()) record += "," + param;
  if (objects.size() >= kMaxPendingRewards) {
    Log::Warn("Reward request " + objects.front().record + " forgotten: " +
              std::to_string(kMaxPendingRewards) + " requests wait for the host already");
    objects.erase(objects.begin());
  }
  objects.push_back({InstanceId(target), record});
  if (cheating) return RewardCallBack(record);
  scene().System<HostSystem>().Call("ShowReward", record);
}

namespace {

std::vector<std::string_view> SplitCommas(std::string_view s) {
  std::vector<std::string_view> out;
  size_t start = 0;
  while (true) {
    size_t comma = s.find(',', start);
    out.push_back(s.substr(start, comma == std::string_view::npos ? s.npos : comma - start));
    if (comma == std::string_view::npos) return out;
    start = comma + 1;
  }
}

bool ParseId(std::string_view s, int64_t& out) {
  if (s.empty()) return false;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}

GameObject* LiveObject(const Scene& scene, int64_t id) {
  for (const auto& o : scene.objects())
    if (!o->destroyed() && AdMander::InstanceId(*o) == id) return o.get();
  return nullptr;
}

}  // namespace

void AdMander::RewardCallBack(const std::string& record) {
  const auto fields = SplitCommas(record);
  if (fields.size() < 3) {
    Log::Warn("Reward record with fewer than three fields ignored: " + record);
    return;
  }
  Log::Info("----视频奖励回调" + std::string(fields[1]) + "----");
  int64_t id = 0;
  if (!ParseId(fields[0], id)) {
    Log::Warn("Reward record whose instance id is not a number ignored: " + record);
    return;
  }
  // The first waiting request for that id, and its target's component of the class named.
  auto pending = std::find_if(objects.begin(), objects.end(),
                              [&](const PendingReward& p) { return p.instanceId == id; });
  GameObject* target = pending != objects.end() ? LiveObject(scene(), id) : nullptr;
  Component* component = target ? target->FindComponent(std::string(fields[2])) : nullptr;
  if (!component) {
    Log::Warn("No scene object waiting for a reward with instance id " + std::string(fields[0]));
    return;
  }
  // Exactly four fields carry a parameter; any other count (a parameter holding commas)
  // runs the operation without one, and so does an empty fourth field.
  const std::string param = fields.size() == 4 ? std::string(fields[3]) : std::string();
  const RewardOperation* op = FindRewardOperation(fields[2], fields[1], !param.empty());
  if (!op) {
    // Nothing ran, so the request still waits for its real callback.
    Log::Warn("No reward operation " + std::string(fields[2]) + "." + std::string(fields[1]) +
              (param.empty() ? "" : " taking a string") + ": nothing granted");
    return;
  }
  objects.erase(pending);
  op->run(*component, param);
}

void AdMander::ChangePlatform() {
  Log::Info("----切换平台----");
  if (HostAllowed("ChangePlatform")) scene().System<HostSystem>().Call("ChangePlatform");
}

void AdMander::PlatformChangeCallBack(const std::string& name) {
  Log::Info("----切换平台至：" + name + "----");
  platform = platformString = name;
  // A copy: a subscriber may subscribe or leave while it is told.
  const auto subscribers = platformChangeAction;
  for (const auto& s : subscribers)
    if (s.call) s.call(name);
}

void AdMander::ChangePA() {
  Log::Info("----切换隐私协议----");
  if (HostAllowed("ChangePA")) scene().System<HostSystem>().Call("ChangePA");
}

void AdMander::PAChangeCallBack(const std::string& url) {
  // An empty answer names no address: the one in force stays, so the button keeps working.
  if (!url.empty()) PAURL = url;
}

void AdMander::AgeTextCallBack(const std::string& text) {
  const auto subscribers = ageTextAction;
  for (const auto& s : subscribers)
    if (s.call) s.call(text);
}

void AdMander::PA() {
  if (PAURL.empty()) return Log::Info("No privacy address to open");
  if (!HttpClient::IsWebUrl(PAURL)) {
    Log::Warn("Privacy address refused (only http and https open): " + PAURL);
    return;
  }
  Log::Info("Opening the privacy agreement " + PAURL);
  if (openUrl) openUrl(PAURL);
}

}  // namespace arena
