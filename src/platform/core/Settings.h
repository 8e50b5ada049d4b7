#pragma once
// The persistent key-value store: typed reads with a default, writes in memory,
// an explicit save to one JSON file, and delete-all. A save is atomic: the file
// is written beside the old one under a name of its own, synced and renamed over
// it, so a crash never leaves a half-written store.
//
// Nothing the player saved is lost to damage: a bad value reads as the caller's
// default (one log line names the key) while every good key is kept, and the file
// as it was is copied aside once. A file that is not a JSON object at all is moved
// aside, as is one larger than 1 MiB or nested deeper than 64 levels; a FIFO, device
// or folder in its place is never opened. A file that cannot be read, or a damaged one that could
// not be kept aside, is left in place and never overwritten: that run keeps its settings in memory.
// A game holds its data folder while it runs; a second game on the same folder
// waits briefly for it, then runs read-only.
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <variant>

namespace arena {

class Settings {
 public:
  /// An empty store that lives in memory only (tests, benchmarks).
  Settings() = default;
  /// How long a second game on the same folder waits for the first to let go.
  static constexpr double kLockWaitSeconds = 1.0;
  /// Takes the folder and loads `folder/settings.json` when it exists.
  explicit Settings(std::filesystem::path folder, double lockWaitSeconds = kLockWaitSeconds);

  int GetInt(const std::string& key, int defaultValue) const;
  void SetInt(const std::string& key, int value);
  std::string GetString(const std::string& key, const std::string& defaultValue) const;
  void SetString(const std::string& key, const std::string& value);
  bool HasKey(const std::string& key) const { return values_.count(key) != 0; }
  /// The key holds a whole number (GetInt reads it without a word).
  bool HoldsInt(const std::string& key) const;
  /// Writes the store to its file; false (and one log line) when it could not, and
  /// false without a line when the store is read-only.
  bool Save();
  /// False when saves are refused: another game holds the folder, or the file on
  /// disk must not be overwritten (unreadable, or damaged and not kept aside).
  bool writable() const { return !readOnly_; }
  /// This game owns the data folder (no other game runs on it).
  bool holdsFolder() const { return lock_ != nullptr; }
  /// Why progress is not being saved, in words for the player ("the disk is full"); empty
  /// while saves work. Set when the store opens read-only and when a save fails.
  const std::string& problem() const { return problem_; }
  void DeleteAll();

  const std::filesystem::path& file() const { return file_; }
  static std::filesystem::path DefaultFolder();
  static constexpr const char* kFileName = "settings.json";

 private:
  void Load();
  void ReadValues(const std::string& text);
  /// The file cannot be used as it is (`what`): moved aside, or left alone when it cannot be.
  void Damaged(const std::string& what);
  /// A read of the wrong type: one line naming the key, the first time only.
  void WrongType(const std::string& key, const char* holds, const char* wanted) const;
  std::filesystem::path file_;
  std::shared_ptr<void> lock_;
  bool readOnly_ = false;
  std::string problem_;
  mutable std::set<std::string> told_;
  std::map<std::string, std::variant<int, std::string>> values_;
};

}  // namespace arena
