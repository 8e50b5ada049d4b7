#include "platform/core/Storage.h"

namespace arena {

// The settings store already synced the file and its folder: nothing is left to do here.
void KeepSavedFolder(const std::filesystem::path&) {}

}  // namespace arena
