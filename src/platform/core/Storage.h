#pragma once
// Making saved files outlast the run. A desktop's disk keeps a synced file by itself; a web
// page writes into memory first and copies the folder to the browser's storage afterwards.
#include <filesystem>

namespace arena {

/// Called after a save into `folder` finished; returns at once (the browser copies in the
/// background and copies again when more saves arrived meanwhile).
void KeepSavedFolder(const std::filesystem::path& folder);

}  // namespace arena
