// Scenario lines come from files and from other programs on standard input: any
// line must run or be refused with an error line, never crash the game.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "app/ScenarioRunner.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "scene/GameScene.h"

namespace {
constexpr long kMaxFrames = 60;
}  // namespace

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
  // Long runs of frames are valid but slow: a count past a second's worth is skipped,
  // read as the runner reads it (however the line is padded or signed).
  std::string line(text);
  const size_t first = line.find_first_not_of(" \t");
  if (first != std::string::npos && line.compare(first, 6, "frames") == 0) {
    std::istringstream count(line.substr(first + 6));
    long n = 0;
    if (count >> n && n > kMaxFrames) return 0;
  }
  runner.RunLine(text, 1);
  out.str("");
  arena::Log::Clear();
  return 0;
}
