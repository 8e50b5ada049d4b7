#pragma once
// The player's stored name as every reader sees it.
#include <string>

#include "platform/core/Settings.h"
#include "platform/core/Utf8.h"
#include "profile/KeySave.h"

namespace arena {

/// The most characters the name field takes; a stored name is read back no longer.
inline constexpr int kPlayerNameLimit = 16;

/// The stored name cut as typing would have cut it (at most 16 printable characters), so a
/// huge or damaged value in the settings file costs nothing to show; `fallback` when absent.
inline std::string ReadPlayerName(const Settings& settings, const std::string& fallback) {
  std::string name;
  utf8::AppendPrintable(name, settings.GetString(KeySave::PlayerName, fallback), kPlayerNameLimit);
  return name;
}

}  // namespace arena
