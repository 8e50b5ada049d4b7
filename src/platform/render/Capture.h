#pragma once
// Small file helpers for the screenshot recorder, which pairs them with Video::SavePng.
#include <string>

struct SDL_Surface;

namespace arena {

/// Makes `path` and any missing parents; true when the folder exists afterwards. Never
/// throws, so a read-only disk costs a screenshot, not the match. `why` gets the reason.
bool CreateFolder(const std::string& path, std::string* why = nullptr);

/// Writes `surface` as a PNG at `path`, whole or not at all: false with `why` when any
/// byte could not be written (a full disk, /dev/full), and a partial file is removed.
bool WritePng(SDL_Surface* surface, const std::string& path, std::string& why);

/// "folder/prefix_000042.png": zero-padded so a folder of frames sorts in play order.
std::string NumberedPngPath(const std::string& folder, const std::string& prefix, int index);

}  // namespace arena
