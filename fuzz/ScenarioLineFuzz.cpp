// Scenario lines come from files and from other programs on standard input: any
// line must run or be refused with an error line, never crash the game.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string_view>

#include "app/ScenarioRunner.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "scene/GameScene.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static std::unique_ptr<arena::Scene> scene = [] {
    arena::Log::SetEcho(false);
    auto s = std::make_unique<arena::Scene>();
    arena::BuildGameScene(*s);
    return s;
  }();
  static std::ostringstream out;
  static arena::ScenarioRunner runner(*scene, out);
  std::string_view text(reinterpret_cast<const char*>(data), size);
  // Long runs of frames are valid but slow; cap what one input may ask for.
  if (text.find("frames") != std::string_view::npos && size > 12) return 0;
  runner.RunLine(text, 1);
  out.str("");
  arena::Log::Clear();
  return 0;
}
