// The settings file is outside input: whatever it holds, loading must not crash,
// and a store that loaded must save and load back the same values.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/core/Log.h"
#include "platform/core/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // In memory where there is a tmpfs: every save syncs, and a disk makes that slow.
  static const std::filesystem::path dir =
      (std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm")
                                                 : std::filesystem::temp_directory_path()) /
      ("arena-fuzz-" + std::to_string(::getpid()));
  static bool ready = (arena::Log::SetEcho(false), std::filesystem::create_directories(dir), true);
  (void)ready;
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::ofstream(dir / arena::Settings::kFileName, std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  arena::Settings s(dir);
  s.SetInt("LevelPlay", s.GetInt("LevelPlay", 1));
  // A file left in place (unreadable, or damaged and not kept aside) is never saved over.
  if (!s.writable()) return 0;
  if (!s.Save()) std::abort();
  arena::Settings back(dir);
  if (back.GetInt("LevelPlay", -7) != s.GetInt("LevelPlay", 1)) std::abort();
  arena::Log::Clear();
  return 0;
}
