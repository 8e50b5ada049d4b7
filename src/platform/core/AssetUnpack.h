#pragma once
// The game reads its assets as files in a folder. On a phone they sit inside the APK, where
// only SDL_RWFromFile (through Android's asset manager) reaches them: at start the phone's
// entry copies them into the app's storage once per build, named by an index that the
// Gradle build writes beside them, and points the scene there.
#include <filesystem>
#include <string>

namespace arena {

/// The index's name in the source and in the copy. Its lines: "# ..." (a build stamp),
/// then "SIZE PATH" per file, PATH relative with '/' between folders.
inline constexpr const char* kAssetIndexName = "arena-assets.index";

/// Copies every file the index at `source` names into `dest`, reading through SDL_RWops
/// (`source` is a prefix: "" for the APK's assets, a folder with a trailing '/' elsewhere).
/// Nothing is copied when `dest` already holds the same index. The index is written last,
/// so a copy cut short is redone at the next start. False with `why` when the index or a
/// file cannot be read, is not what the index says, or cannot be written.
bool UnpackAssets(const std::string& source, const std::filesystem::path& dest, std::string* why);

}  // namespace arena
