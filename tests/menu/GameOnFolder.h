// The real game over a settings folder of its own, driven through the script runner, so a
// test can start the app again on the same store and see what a player would after a restart.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/ScenarioRunner.h"
#include "platform/core/FreshFolder.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Settings.h"
#include "scene/GameScene.h"

namespace arena {

class GameOnFolder : public ::testing::Test {
 protected:
  /// `prefix` names the folder, with the process id and the test's own name after it.
  GameOnFolder(const std::string& prefix, uint64_t seed, std::string firstLines)
      : seed_(seed), firstLines_(std::move(firstLines)) {
    Log::SetEcho(false);
    dir = TestFolderPath(prefix);
    std::filesystem::remove_all(dir);
  }
  ~GameOnFolder() override {
    runner.reset();
    scene.reset();
    std::filesystem::remove_all(dir);
  }
  /// Starts (or starts again) the app on the folder; `preset` runs on the store first.
  void Launch(const std::function<void(Settings&)>& preset = {}) {
    runner.reset();
    scene.reset();
    if (preset) {
      Settings s(dir);
      preset(s);
      s.Save();
    }
    SceneConfig c;
    c.seed = seed_;
    c.dataDir = dir;
    scene = std::make_unique<Scene>(c);
    BuildGameScene(*scene);
    runner = std::make_unique<ScenarioRunner>(*scene, out);
    Run(firstLines_);
  }
  void Run(const std::string& script) {
    out.str("");
    std::istringstream in(script);
    runner->RunStream(in, false);
    EXPECT_EQ(runner->errors(), 0) << out.str();
  }
  nlohmann::json Value(const std::string& path) {
    std::string why;
    nlohmann::json v = runner->Get(path, &why);
    EXPECT_EQ(why, "") << path;
    return v;
  }

  std::filesystem::path dir;
  std::unique_ptr<Scene> scene;
  std::ostringstream out;
  std::unique_ptr<ScenarioRunner> runner;

 private:
  uint64_t seed_;
  std::string firstLines_;
};

}  // namespace arena
