#pragma once
// File work behind the settings store: the lock a game holds on its data folder,
// reading the file whole, keeping a damaged file aside under a name of its own,
// and writing a new file atomically. POSIX; the store itself only decides.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

namespace arena::settings_file {

/// An advisory lock on a data folder, held while the store lives. A second game
/// on the same folder cannot take it; stores of one process share it.
class FolderLock {
 public:
  /// Tries for up to `waitSeconds`; null when another process keeps the folder.
  static std::shared_ptr<FolderLock> Take(const std::filesystem::path& folder, double waitSeconds);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  FolderLock(std::string key, int fd) : key_(std::move(key)), fd_(fd) {}
  std::string key_;
  int fd_;
};

/// The most a settings file may hold; no game ever writes a tenth of it.
constexpr size_t kMaxFileBytes = 1u << 20;

/// NotAFile: a FIFO, a device, a folder (through links too), never opened for reading,
/// as reading one could hang or never end. TooLarge: more than `maxBytes`.
enum class ReadResult { Ok, Missing, Unreadable, NotAFile, TooLarge };
/// Reads the whole file when it is a regular one of at most `maxBytes`; otherwise `why`
/// says what it is or what the system said.
ReadResult ReadWhole(const std::filesystem::path& file, std::string& text, std::string& why,
                     size_t maxBytes = kMaxFileBytes);

/// Writes `text` beside `file` under a temporary name of this save alone, syncs it
/// and renames it over `file`. False with `why` (and the system's error number in
/// `error`) when any step failed; the old file is then untouched.
bool WriteAtomically(const std::filesystem::path& file, const std::string& text, std::string& why,
                     int* error = nullptr);

/// Removes temporaries that a killed game left beside `file`. Only the folder's
/// lock holder may call this: another game's save in progress would go too.
void RemoveTemporaries(const std::filesystem::path& file);

/// A copy of `text` beside `file` under a new "settings.json.damaged-…" name, unless
/// an identical copy is already there. The path kept (new or old), or empty with `why`.
std::filesystem::path KeepCopyAside(const std::filesystem::path& file, const std::string& text,
                                    std::string& why);
/// Moves `file` to a new "settings.json.damaged-…" name; never replaces a file.
/// The new path, or empty with `why` when the move failed.
std::filesystem::path MoveAside(const std::filesystem::path& file, std::string& why);

}  // namespace arena::settings_file
