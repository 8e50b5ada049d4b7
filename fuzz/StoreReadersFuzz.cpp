// The readers above the settings store take whatever a damaged or hand-edited file
// left under their keys: the shop's owned heroes and levels, the quest record, the
// name, the options and the window size. Each reads a sound value, and a write after
// a damaged read stores something that reads back. The first byte picks the key; the
// rest is its value, as text or (when it is a whole number) as a number.
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/WindowShape.h"
#include "menu/GameOptions.h"
#include "platform/core/BoundedJson.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "profile/HeroStore.h"
#include "profile/InforQuest.h"
#include "profile/KeySave.h"
#include "profile/SavedName.h"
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

const char* const kHeroes[] = {"BatMan", "DeadPool", "Flash", "Hulk", "IronMan", "WonderWoman"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace arena;
  if (size == 0) return 0;
  Scene& scene = World();
  Settings& s = scene.settings;
  s.DeleteAll();
  const std::string value(reinterpret_cast<const char*>(data) + 1, size - 1);
  const char* keys[] = {KeySave::OwnedHeroes.c_str(), KeySave::HeroLevels.c_str(),
                        KeySave::InforQuest.c_str(),  KeySave::PlayerName.c_str(),
                        GameOptions::kKeySound,       GameOptions::kKeyVolume,
                        GameOptions::kKeyFrameCap,    "OptionWindowWidth"};
  const std::string key = keys[data[0] % (sizeof keys / sizeof keys[0])];
  int number = 0;
  const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), number);
  if (data[0] & 0x80 && ec == std::errc() && end == value.data() + value.size())
    s.SetInt(key, number);
  else
    s.SetString(key, value);

  const std::string hero = kHeroes[size % 6];
  HeroStore::IsOwned(s, hero, false);
  const int level = HeroStore::LevelOf(s, hero);
  if (level < 1) std::abort();
  HeroStore::SetOwned(s, hero);
  HeroStore::SetLevel(s, hero, level + 1);
  // What a write after a damaged read stores is whole again.
  if (!HeroStore::IsOwned(s, hero, false) || HeroStore::LevelOf(s, hero) != level + 1) std::abort();
  if (!bounded_json::Parse(s.GetString(KeySave::HeroLevels, "")).is_object()) std::abort();

  if (auto q = InforQuest::Load(s)) {
    if (!InforQuest::FromJson(q->ToJson())) std::abort();
  }
  const std::string name = ReadPlayerName(s, "Player");
  if (name.size() > 4u * kPlayerNameLimit) std::abort();

  if (GameOptions::Instance) {
    GameOptions::Instance->Awake();  // reads the options again, as at launch
    const GameOptions& o = *GameOptions::Instance;
    if (o.volume < 0 || o.volume > 100 || (o.frameCap != 60 && o.frameCap != 30)) std::abort();
  }
  const SDL_Point saved{s.GetInt("OptionWindowWidth", 0), number};
  const WindowShape w = FitWindow({0, 0, 1920, 1080}, {0, 0, 1920, 1040}, saved);
  if (w.rect.w <= 0 || w.rect.h <= 0 || w.rect.w > 1920 || w.rect.h > 1040) std::abort();
  Log::Clear();
  return 0;
}
