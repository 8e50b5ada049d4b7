// An animator's file from the assets folder, which a modder or a broken copy may fill
// with anything: it is read into a controller or refused with a reason, never more.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/anim/AnimatorController.h"
#include "platform/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = (arena::Log::SetEcho(false), true);
  (void)quiet;
  std::string error;
  auto c = arena::AnimatorController::Parse(
      std::string_view(reinterpret_cast<const char*>(data), size), error);
  if (!c && error.empty()) std::abort();  // a refusal always says why
  if (c) {
    // Every state the controller kept can be found by its own value.
    for (const auto& state : c->states)
      if (c->StateForValue(state.value) < 0) std::abort();
  }
  arena::Log::Clear();
  return 0;
}
