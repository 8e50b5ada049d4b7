#pragma once
// The real scene with the desktop host installed, as `arena` runs it, driven through the
// scenario runner.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "app/ScenarioRunner.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "scene/GameScene.h"

namespace arena {

class AdsFixture : public ::testing::Test {
 protected:
  explicit AdsFixture(AppOptions options = {}) : runner(scene, out) {
    Log::SetEcho(false);
    Log::Clear();
    InstallHost(scene, options);
    BuildGameScene(scene);
  }
  void Run(const std::string& script) {
    out.str("");
    std::istringstream in(script);
    runner.RunStream(in, false);
    ASSERT_EQ(runner.errors(), 0) << out.str();
  }
  nlohmann::json Value(const std::string& path) {
    out.str("");
    std::istringstream in("get " + path);
    runner.RunStream(in, false);
    return nlohmann::json::parse(out.str())["value"];
  }
  bool Active(const std::string& name) { return Value(name + ".GameObject.active") == true; }
  /// Log lines since the last call.
  std::vector<std::string> Lines() { return Log::TakeLines(); }
  static bool Has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  static bool HasPart(const std::vector<std::string>& lines, const std::string& part) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(part) != std::string::npos; });
  }

  Scene scene;
  std::ostringstream out;
  ScenarioRunner runner;
};

}  // namespace arena
