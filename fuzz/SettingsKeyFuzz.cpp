// One key of a good settings file spoiled in any way: the other keys always come
// back whole, the spoiled one reads as its default or as a sound value, and what
// the store then saves reads back the same.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace fs = std::filesystem;
  // In memory where there is a tmpfs: every save syncs, and a disk makes that slow.
  static const fs::path dir =
      (fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path()) /
      ("arena-fuzz-key-" + std::to_string(::getpid()));
  static bool ready = (arena::Log::SetEcho(false), true);
  (void)ready;
  fs::remove_all(dir);
  fs::create_directories(dir);
  // The fuzzer's bytes stand where the value of "Gem" belongs, raw.
  const std::string value(reinterpret_cast<const char*>(data), size);
  std::ofstream(dir / arena::Settings::kFileName, std::ios::binary)
      << "{\"PlayerName\": \"Ana \\\"Li\\\" \xe5\xb0\x8f\", \"LevelPlay\": 4, \"Gem\": " << value
      << ", \"idSpriteFace\": 2, \"idSpriteKnife\": 3}";
  arena::Settings s(dir);
  const bool whole = s.GetInt("LevelPlay", -1) == 4;
  if (whole) {
    // The file parsed as an object: every key around the spoiled one survived.
    if (s.GetString("PlayerName", "") != "Ana \"Li\" \xe5\xb0\x8f") std::abort();
    if (s.GetInt("idSpriteFace", -1) != 2 || s.GetInt("idSpriteKnife", -1) != 3) std::abort();
  } else if (s.HasKey("PlayerName") || s.HasKey("idSpriteFace")) {
    std::abort();  // a file that did not parse gives nothing, never half of it
  }
  const int gem = s.GetInt("Gem", 7);
  if (s.writable()) {
    if (!s.Save()) std::abort();
    arena::Settings back(dir);
    if (back.GetInt("Gem", 7) != gem || back.GetInt("LevelPlay", -1) != s.GetInt("LevelPlay", -1))
      std::abort();
    if (back.GetString("Gem", "d") != s.GetString("Gem", "d")) std::abort();
  }
  arena::Log::Clear();
  return 0;
}
