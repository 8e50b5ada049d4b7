// Messages from the phone's host are outside input: whatever method and argument
// arrive at the channel bridge, the game answers without crashing and goes on
// running frames. The first byte picks one of the bridge's callbacks (or takes the
// method from the input); the rest is the argument.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "ads/AdMander.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/host/HostSystem.h"
#include "scene/GameScene.h"

namespace {

arena::Scene& World() {
  static std::unique_ptr<arena::Scene> scene = [] {
    arena::Log::SetEcho(false);
    auto s = std::make_unique<arena::Scene>();
    arena::BuildGameScene(*s);
    s->Tick(1.f / 60);
    return s;
  }();
  return *scene;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace arena;
  Scene& scene = World();
  if (!AdMander::Instance) return 0;
  static const char* kMethods[] = {"RewardCallBack", "PlatformChangeCallBack", "PAChangeCallBack",
                                   "AgeTextCallBack"};
  std::string method, argument;
  if (size > 0 && data[0] < 4 * 60) {
    method = kMethods[data[0] % 4];
    argument.assign(reinterpret_cast<const char*>(data) + 1, size - 1);
  } else {
    std::string all(reinterpret_cast<const char*>(data), size);
    const size_t cut = all.find(' ');
    method = all.substr(0, cut);
    if (cut != std::string::npos) argument = all.substr(cut + 1);
  }
  scene.System<HostSystem>().Deliver({AdMander::Instance->gameObject().name, method, argument});
  scene.Tick(1.f / 60);
  Log::Clear();
  return 0;
}
