#pragma once
// Small file helpers for the screenshot recorder, which pairs them with Video::SavePng.
#include <string>

namespace arena {

/// Makes `path` and any missing parents; true when the folder exists afterwards. Never
/// throws, so a read-only disk costs a screenshot, not the match. `why` gets the reason.
bool CreateFolder(const std::string& path, std::string* why = nullptr);

/// "folder/prefix_000042.png": zero-padded so a folder of frames sorts in play order.
std::string NumberedPngPath(const std::string& folder, const std::string& prefix, int index);

}  // namespace arena
