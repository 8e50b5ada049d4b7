// The designer's number files, the tuning file and the heroes' stats, as a broken or
// hand-edited copy may hold them: every value reaches a component through its field
// table or is refused with a line; nothing the reader does with the file crashes.
// An even first byte makes the rest the tuning file, an odd one the heroes' file.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>

#include "ads/AdsManager.h"
#include "controls/InputControlOffline.h"
#include "controls/Joystick.h"
#include "fighters/PlayerControlOffline.h"
#include "match/AutoAddEnemy.h"
#include "menu/LoadAllItemCharacter.h"
#include "menu/UIItemCharacter.h"
#include "platform/core/BoundedJson.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "scene/GameScene.h"
#include "scene/Tuning.h"

namespace {

struct World {
  std::unique_ptr<arena::Scene> scene;
  arena::UIItemCharacter* card = nullptr;
};

World& TheWorld() {
  static World w = [] {
    arena::Log::SetEcho(false);
    World out;
    out.scene = std::make_unique<arena::Scene>();
    arena::BuildGameScene(*out.scene);
    out.scene->Tick(1.f / 60);
    out.card = &out.scene->CreateObject("ItemFuzz").AddComponent<arena::UIItemCharacter>();
    out.card->heroName = "Hulk";
    return out;
  }();
  return w;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace arena;
  if (size == 0) return 0;
  World& w = TheWorld();
  const auto j =
      bounded_json::Parse(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
  if (data[0] % 2 == 0) {
    const std::pair<Component*, const char*> groups[] = {
        {AutoAddEnemy::Instance, "Spawner"},  {PlayerControlOffline::Instance, "Player"},
        {Joystick::Instance, "Joystick"},     {InputControlOffline::Instance, "HUD"},
        {AdsManager::Instance, "AdsManager"}, {PlayerControlOffline::Instance, "Bot"},
        {Joystick::Instance, "Fighter.Body"}};
    for (const auto& [component, group] : groups)
      if (component) TuneFrom(j, *component, group);
  } else if (j.is_object()) {
    for (const auto& [hero, stats] : j.items())
      LoadAllItemCharacter::ApplyHeroStats(stats, *w.card);
  }
  Log::Clear();
  return 0;
}
