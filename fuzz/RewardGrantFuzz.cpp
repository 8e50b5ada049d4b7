// A reward callback from the host against a reward that really waits: the menu's
// random-skin video is pending, and the record the host sends back is the fuzzer's,
// whole or as one spoiled field of the real record. Only a record naming the waiting
// request's id, operation and class grants; any other is refused with a line, and the
// game goes on running frames.
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "ads/AdMander.h"
#include "menu/MenuControl.h"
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
  AdMander* bridge = AdMander::Instance;
  MenuControl* menu = MenuControl::Instance;
  if (!bridge || !menu || size == 0) return 0;
  const std::string id = std::to_string(AdMander::InstanceId(menu->gameObject()));
  const std::string pending = id + ",GetRandomSprite,MenuControl";
  bridge->objects.clear();
  bridge->objects.push_back({AdMander::InstanceId(menu->gameObject()), pending});

  const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::string record;
  switch (data[0] % 4) {
    case 0:
      record = pending + rest;  // the real record with more after it
      break;
    case 1:
      record = rest + ",GetRandomSprite,MenuControl";  // another id
      break;
    case 2:
      record = id + "," + rest;  // another operation or class
      break;
    default:
      record = rest;
  }
  scene.System<HostSystem>().Deliver({bridge->gameObject().name, "RewardCallBack", record});
  const bool granted = bridge->objects.empty();
  if (granted) {
    // Only the waiting request's own object (its id however written: "094" is 94),
    // operation and class grant.
    const size_t a = record.find(','), b = record.find(',', a + 1);
    const size_t c = record.find(',', b == std::string::npos ? b : b + 1);
    int64_t named = -1;
    const char* end = record.data() + (a == std::string::npos ? 0 : a);
    const auto parsed = std::from_chars(record.data(), end, named);
    if (a == std::string::npos || b == std::string::npos || parsed.ptr != end ||
        named != AdMander::InstanceId(menu->gameObject()) ||
        record.substr(a + 1, b - a - 1) != "GetRandomSprite" ||
        record.substr(b + 1, c == std::string::npos ? c : c - b - 1) != "MenuControl")
      std::abort();
  }
  scene.Tick(1.f / 60);
  Log::Clear();
  return 0;
}
