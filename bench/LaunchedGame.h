#pragma once
// The authored game as a player finds it at launch: the menu over the arena, one frame in,
// seed 7 so every benchmark that starts from it sees the same bots and food.
#include <memory>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "scene/GameScene.h"

namespace arena {

inline std::unique_ptr<Scene> LaunchedGame() {
  Log::SetEcho(false);
  SceneConfig config;
  config.seed = 7;
  auto scene = std::make_unique<Scene>(config);
  BuildGameScene(*scene);
  scene->Tick(1.f / 60.f);
  return scene;
}

}  // namespace arena
