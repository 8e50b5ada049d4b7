#pragma once
// The persistent key-value store: typed reads with a default, writes in memory,
// an explicit save to one JSON file, and delete-all. A save is atomic: the file
// is written beside the old one, flushed, synced and renamed over it, so a crash
// never leaves a half-written store. A damaged file is set aside and play starts
// from the defaults.
#include <filesystem>
#include <map>
#include <string>
#include <variant>

namespace arena {

class Settings {
 public:
  /// An empty store that lives in memory only (tests, benchmarks).
  Settings() = default;
  /// Loads `folder/settings.json` when it exists.
  explicit Settings(std::filesystem::path folder);

  int GetInt(const std::string& key, int defaultValue) const;
  void SetInt(const std::string& key, int value);
  std::string GetString(const std::string& key, const std::string& defaultValue) const;
  void SetString(const std::string& key, const std::string& value);
  bool HasKey(const std::string& key) const { return values_.count(key) != 0; }
  /// Writes the store to its file; false (and one log line) when it could not.
  bool Save();
  void DeleteAll();

  const std::filesystem::path& file() const { return file_; }
  static std::filesystem::path DefaultFolder();
  static constexpr const char* kFileName = "settings.json";

 private:
  void Load();
  std::filesystem::path file_;
  std::map<std::string, std::variant<int, std::string>> values_;
};

}  // namespace arena
