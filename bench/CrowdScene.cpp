/*
 * Builds and drives the matches behind the crowd benchmarks. Build takes a running match from
 * NewMatch, plays it with TopUp before each tick, fills it up to the wanted bots and food, and
 * plays on briefly. Frames::Next carries on with the same top-up and tick. Player and spawner are
 * reached through static Instance pointers, so the match must exist first.
 */
#include "CrowdScene.h"

#include <cmath>

#include "fighters/EnemyControl.h"
#include "fighters/PlayerControlOffline.h"
#include "match/AutoAddEnemy.h"
#include "menu/MenuControl.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/UiInput.h"
#include "scene/GameScene.h"

namespace arena::crowd {

float ScaleFor(int bots, bool scaled) {
  // Area has to follow the head count, so a side follows its root: 100 bots make 101 fighters, and
  // sqrt(101 / 9) is about 3.35.
  return scaled ? std::sqrt(static_cast<float>(bots + 1) / kTodayFighters) : 1.f;
}

// Squaring turns the side back into area: about 3.35 gives 1190 food.
int FoodFor(float scale) { return static_cast<int>(std::lround(kTodayFood * scale * scale)); }

void TopUp::operator()() {
  auto* player = PlayerControlOffline::Instance;
  player->Health = player->MaxHealth;
  const auto& children = AutoAddEnemy::Instance->ParentEnemy->children();
  if (children.size() != seen) {
    seen = children.size();
    bots.clear();
    for (Transform* t : children) {
      if (auto* bot = t->gameObject().GetComponent<EnemyControl>()) bots.push_back(bot);
    }
  }
  for (EnemyControl* bot : bots) bot->Health = bot->MaxHealth;
}

std::unique_ptr<Scene> NewMatch(float scale) {
  Log::SetEcho(false);
  SceneConfig config;
  config.seed = 11;
  auto scene = std::make_unique<Scene>(config);
  BuildGameScene(*scene);
  if (scale != 1.f) {
    for (const char* name : {"Walls", "DesignMapControl", "CameraLimits"}) {
      scene->Find(name)->transform().SetLocalScale({scale, scale, 1});
    }
  }
  scene->Tick(kDt);
  MenuControl::Instance->ClickPlayGame();
  auto& ui = scene->System<UiInput>();
  ui.Press(1, {288, 450});
  scene->Tick(kDt);
  // No release follows, so the stick stays 52 to the right of the press.
  ui.Drag(1, {340, 450});
  return scene;
}

std::unique_ptr<Scene> Build(int bots, float scale) {
  auto scene = NewMatch(scale);
  TopUp topUp;
  for (int i = 0; i < 60 * 60; ++i) {
    topUp();
    scene->Tick(kDt);
  }
  auto* spawner = AutoAddEnemy::Instance;
  while (static_cast<int>(spawner->ParentEnemy->childCount()) < bots) spawner->AddEnemy();
  while (static_cast<int>(spawner->ParentFood->childCount()) < FoodFor(scale)) spawner->AddFood();
  // The first topUp here sees the new child count and collects the added bots.
  for (int i = 0; i < 120; ++i) {
    topUp();
    scene->Tick(kDt);
  }
  return scene;
}

void RegisterSized(const char* name, void (*fn)(benchmark::State&)) {
  for (const Size& size : kSizes) {
    benchmark::RegisterBenchmark(name, fn)
        ->ArgNames({"bots", "scaled"})
        ->Args({size.bots, size.scaled ? 1 : 0})
        ->Iterations(FramesFor(size.bots))
        ->Unit(benchmark::kMicrosecond);
  }
}

void Frames::Next() {
  topUp();
  // Counting before the test puts the first refill on frame 60, ahead of that frame's tick.
  if (++frame % 60 == 0) {
    auto* spawner = AutoAddEnemy::Instance;
    while (static_cast<int>(spawner->ParentFood->childCount()) < food) spawner->AddFood();
  }
  scene.Tick(kDt);
}

}  // namespace arena::crowd
