// Saved quest text comes from the settings file: any bytes must read back as a
// record or as nothing, and a record must survive its own round trip.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/core/Log.h"
#include "profile/InforQuest.h"
#include "profile/InforQuestReadOnly.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = (arena::Log::SetEcho(false), true);
  (void)quiet;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  if (auto q = arena::InforQuest::FromJson(text)) {
    auto again = arena::InforQuest::FromJson(q->ToJson());
    if (!again || again->Mision != q->Mision || again->Progress != q->Progress ||
        again->GemBonues != q->GemBonues || again->Enemy != q->Enemy)
      std::abort();
  }
  arena::InforQuestReadOnly::Parse(text, "fuzz.json");
  return 0;
}
