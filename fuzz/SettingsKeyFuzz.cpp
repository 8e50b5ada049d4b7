// One key of a good settings file spoiled in any way: the other keys always come
// back as the file says, the spoiled one reads as its default or as a sound value,
// and what the store then saves reads back the same. The file is judged by its own
// JSON: a fuzzed value may close itself and add keys, even a second "LevelPlay", and
// then the last one rightly wins.
#include <unistd.h>

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/BoundedJson.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/core/Utf8.h"

namespace {

const char* const kKeys[] = {"PlayerName", "LevelPlay", "idSpriteFace", "idSpriteKnife", "Gem"};

/// What the store should read for `key` from the parsed file: an int, a text, or nothing.
struct Expected {
  bool present = false, isInt = false;
  int number = 0;
  std::string text;
};

Expected Expect(const nlohmann::json& file, const std::string& key, bool repaired) {
  Expected e;
  auto it = file.find(key);
  if (it == file.end()) return e;
  if (it->is_number_integer()) {
    const bool fits = it->is_number_unsigned()
                          ? it->get<uint64_t>() <= static_cast<uint64_t>(INT_MAX)
                          : it->get<int64_t>() >= INT_MIN && it->get<int64_t>() <= INT_MAX;
    if (fits) e = {true, true, static_cast<int>(it->get<int64_t>()), {}};
  } else if (it->is_string()) {
    const std::string& t = it->get_ref<const std::string&>();
    // Text spoiled by bad UTF-8 reads as the default, not as its repair.
    if (!repaired || t.find("\xEF\xBF\xBD") == std::string::npos) e = {true, false, 0, t};
  }
  return e;
}

}  // namespace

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
  const std::string text =
      "{\"PlayerName\": \"Ana \\\"Li\\\" \xe5\xb0\x8f\", \"LevelPlay\": 4, \"Gem\": " + value +
      ", \"idSpriteFace\": 2, \"idSpriteKnife\": 3}";
  std::ofstream(dir / arena::Settings::kFileName, std::ios::binary) << text;

  std::string repaired;
  const bool clean = arena::utf8::CheckText(text, repaired);
  const auto file = arena::bounded_json::Parse(clean ? text : repaired);
  arena::Settings s(dir);
  for (const char* key : kKeys) {
    const Expected e = file.is_object() ? Expect(file, key, !clean) : Expected{};
    if (e.present && e.isInt && s.GetInt(key, -77) != e.number) std::abort();
    if (e.present && !e.isInt && s.GetString(key, "-") != e.text) std::abort();
    if (!e.present && s.HasKey(key)) std::abort();  // nothing where the file gives nothing
  }
  const int gem = s.GetInt("Gem", 7);
  if (s.writable()) {
    if (!s.Save()) std::abort();
    arena::Settings back(dir);
    for (const char* key : kKeys) {
      if (back.GetInt(key, 7) != s.GetInt(key, 7)) std::abort();
      if (back.GetString(key, "d") != s.GetString(key, "d")) std::abort();
    }
    if (back.GetInt("Gem", 7) != gem) std::abort();
  }
  arena::Log::Clear();
  return 0;
}
