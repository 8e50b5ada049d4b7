#include "platform/core/Settings.h"

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/core/BoundedJson.h"
#include "platform/core/Log.h"
#include "platform/core/SettingsFile.h"
#include "platform/core/Storage.h"
#include "platform/core/Utf8.h"

namespace arena {
namespace fs = std::filesystem;
namespace sf = settings_file;

namespace {

constexpr const char* kReplacement = "\xEF\xBF\xBD";

/// A value from the file for a log line: its kind and size, never the whole of it.
std::string Shown(const nlohmann::json& v) {
  std::string s = bounded_json::Describe(v);
  return s.size() > 40 ? s.substr(0, 40) + "..." : s;
}

/// A key for a log line: a damaged file's names can be of any length.
std::string KeyShown(const std::string& key) {
  return key.size() > 60 ? key.substr(0, 60) + "..." : key;
}

/// What the player is told when a failed save leaves nothing saved.
std::string SaveProblem(int error) {
  switch (error) {
    case ENOSPC:
    case EDQUOT:
      return "the disk is full";
    case EROFS:
    case EACCES:
    case EPERM:
      return "the data folder is read-only";
    default:
      return std::string("the settings file cannot be written (") + std::strerror(error) + ")";
  }
}

}  // namespace

Settings::Settings(fs::path folder, double lockWaitSeconds) : file_(folder / kFileName) {
  lock_ = sf::FolderLock::Take(folder, lockWaitSeconds);
  if (!lock_) {
    readOnly_ = true;
    problem_ = "another game is running on the same data folder";
    Log::Warn("Settings: another game is using " + folder.string() +
              "; this one runs read-only and saves nothing");
  } else {
    sf::RemoveTemporaries(file_);
    // Known before the first save fails, so the player hears of it at once.
    if (::access(folder.c_str(), W_OK) != 0 && errno != ENOENT) {
      problem_ = SaveProblem(errno);
      Log::Error("Settings: " + problem_ + " (" + folder.string() + "); nothing will be saved");
    }
  }
  Load();
}

fs::path Settings::DefaultFolder() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "arena";
  if (const char* home = std::getenv("HOME"); home && *home)
    return fs::path(home) / ".local" / "share" / "arena";
  return fs::current_path() / "arena-data";
}

void Settings::Load() {
  std::string text, why;
  switch (sf::ReadWhole(file_, text, why)) {
    case sf::ReadResult::Missing:
      return;
    case sf::ReadResult::Unreadable:
      // Not damaged: the player's values may all be there. Never write over it.
      readOnly_ = true;
      problem_ = "the settings file cannot be read";
      Log::Error("Settings file " + file_.string() + " cannot be read (" + why +
                 "); it is left as it is and this run keeps its settings in memory only");
      return;
    case sf::ReadResult::NotAFile:
      // Someone put it there on purpose; saving would replace it with a file.
      readOnly_ = true;
      problem_ = "the settings file is not a file";
      Log::Error("Settings file " + file_.string() + " is " + why +
                 "; it is not read, and this run starts from defaults and saves nothing");
      return;
    case sf::ReadResult::TooLarge:
      return Damaged(why);
    case sf::ReadResult::Ok:
      break;
  }
  ReadValues(text);
}

void Settings::Damaged(const std::string& what) {
  if (readOnly_) {  // the game that owns the folder deals with it
    Log::Warn("Settings file " + file_.string() + " is damaged (" + what +
              "); starting from defaults");
    return;
  }
  std::string why;
  const fs::path aside = sf::MoveAside(file_, why);
  if (aside.empty()) {
    readOnly_ = true;
    problem_ = "the damaged settings file could not be moved aside";
    Log::Error("Settings file " + file_.string() + " is damaged (" + what +
               ") and could not be moved aside (" + why +
               "); it is left in place, not overwritten, and this run starts from defaults");
  } else {
    KeepSavedFolder(file_.parent_path());
    Log::Warn("Settings file " + file_.string() + " is damaged (" + what + "); moved to " +
              aside.string() + ", starting from defaults");
  }
}

void Settings::ReadValues(const std::string& text) {
  // Bad UTF-8 spoils only the texts that hold it, not the whole file.
  std::string repaired, why;
  const bool clean = utf8::CheckText(text, repaired);
  const auto j = bounded_json::Parse(clean ? text : repaired, &why);
  if (!j.is_object()) return Damaged(j.is_discarded() ? why : "not a JSON object");

  std::vector<std::pair<std::string, std::string>> bad;  // key, what is wrong
  auto spoiled = [&](const std::string& s) {
    return !clean && s.find(kReplacement) != std::string::npos;
  };
  for (const auto& [key, v] : j.items()) {
    if (spoiled(key)) {
      bad.emplace_back(key, "a name that is not valid UTF-8");
    } else if (v.is_number_unsigned()) {
      // Unsigned first: read as signed, 18446744073709551615 would be -1.
      if (v.get<uint64_t>() <= static_cast<uint64_t>(INT_MAX))
        values_[key] = static_cast<int>(v.get<uint64_t>());
      else
        bad.emplace_back(key, Shown(v) + ", beyond a 32-bit whole number");
    } else if (v.is_number_integer()) {
      const int64_t i = v.get<int64_t>();
      if (i >= INT_MIN && i <= INT_MAX)
        values_[key] = static_cast<int>(i);
      else
        bad.emplace_back(key, Shown(v) + ", beyond a 32-bit whole number");
    } else if (v.is_string()) {
      if (spoiled(v.get_ref<const std::string&>()))
        bad.emplace_back(key, "text that is not valid UTF-8");
      else
        values_[key] = v.get<std::string>();
    } else {
      bad.emplace_back(key, Shown(v) + ", neither a whole number nor a text");
    }
  }
  if (bad.empty()) return;

  std::string kept;
  if (!readOnly_) {
    std::string why;
    const fs::path aside = sf::KeepCopyAside(file_, text, why);
    if (aside.empty()) {
      // The next save would drop the bad values for good: keep the file instead.
      readOnly_ = true;
      Log::Error("Settings: the file " + file_.string() + " could not be copied aside (" + why +
                 "); it is not overwritten and this run keeps its settings in memory only");
    } else {
      KeepSavedFolder(file_.parent_path());
      kept = " (the file as it was is kept in " + aside.string() + ")";
    }
  }
  for (const auto& [key, what] : bad) {
    Log::Warn("Settings: \"" + KeyShown(key) + "\" in " + file_.string() + " holds " + what +
              "; it reads as its default" + kept);
  }
}

void Settings::WrongType(const std::string& key, const char* holds, const char* wanted) const {
  if (!told_.insert(key).second) return;  // said once a run, however often it is read
  Log::Warn("Settings: \"" + KeyShown(key) + "\" holds " + holds + " where " + wanted +
            " belongs; it reads as its default");
}

int Settings::GetInt(const std::string& key, int defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  if (auto* v = std::get_if<int>(&it->second)) return *v;
  WrongType(key, "a text", "a whole number");
  return defaultValue;
}

void Settings::SetInt(const std::string& key, int value) { values_[key] = value; }

std::string Settings::GetString(const std::string& key, const std::string& defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  if (auto* v = std::get_if<std::string>(&it->second)) return *v;
  WrongType(key, "a whole number", "a text");
  return defaultValue;
}

bool Settings::HoldsInt(const std::string& key) const {
  auto it = values_.find(key);
  return it != values_.end() && std::holds_alternative<int>(it->second);
}

void Settings::SetString(const std::string& key, const std::string& value) { values_[key] = value; }

void Settings::DeleteAll() { values_.clear(); }

bool Settings::Save() {
  if (file_.empty()) return true;  // memory-only store
  if (readOnly_) return false;     // said once, when the store was opened
  nlohmann::json j = nlohmann::json::object();
  for (const auto& [key, v] : values_) {
    if (auto* i = std::get_if<int>(&v))
      j[key] = *i;
    else
      j[key] = std::get<std::string>(v);
  }
  std::string text = j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  // The game saves at every turn of the menu, mostly with nothing changed: a file that holds
  // this text already costs a read, not a write and two syncs.
  if (std::string held, ignored;
      sf::ReadWhole(file_, held, ignored, text.size()) == sf::ReadResult::Ok && held == text)
    return true;

  std::error_code ec;
  fs::create_directories(file_.parent_path(), ec);
  std::string why;
  int error = 0;
  if (!sf::WriteAtomically(file_, text, why, &error)) {
    // One line per kind of failure: a full disk fails every save the same way.
    const std::string problem = SaveProblem(error);
    if (problem != problem_) Log::Error("Settings: saving " + file_.string() + " failed: " + why);
    problem_ = problem;
    return false;
  }
  problem_.clear();
  KeepSavedFolder(file_.parent_path());
  return true;
}

}  // namespace arena
