#include "platform/core/Settings.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/core/Storage.h"

namespace arena {
namespace fs = std::filesystem;

namespace {

bool WriteAll(int fd, const std::string& data) {
  size_t done = 0;
  while (done < data.size()) {
    ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

void SyncFolder(const fs::path& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

}  // namespace

Settings::Settings(fs::path folder) : file_(std::move(folder) / kFileName) { Load(); }

fs::path Settings::DefaultFolder() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "arena";
  if (const char* home = std::getenv("HOME"); home && *home)
    return fs::path(home) / ".local" / "share" / "arena";
  return fs::current_path() / "arena-data";
}

void Settings::Load() {
  std::error_code ec;
  if (!fs::exists(file_, ec)) return;
  std::ifstream in(file_, std::ios::binary);
  std::stringstream buf;
  buf << in.rdbuf();
  auto j = nlohmann::json::parse(buf.str(), nullptr, false);
  bool ok = in.good() || in.eof();
  if (ok && j.is_object()) {
    for (auto& [key, v] : j.items()) {
      if (v.is_number_integer() && v.get<long long>() >= std::numeric_limits<int>::min() &&
          v.get<long long>() <= std::numeric_limits<int>::max())
        values_[key] = v.get<int>();
      else if (v.is_string())
        values_[key] = v.get<std::string>();
      else {
        ok = false;
        break;
      }
    }
    if (ok) return;
    values_.clear();
  }
  // Keep the damaged file for a look later instead of overwriting it on the next save.
  auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                   std::chrono::system_clock::now().time_since_epoch())
                   .count();
  fs::path aside = file_;
  aside += ".damaged-" + std::to_string(stamp);
  fs::rename(file_, aside, ec);
  Log::Warn("Settings file " + file_.string() + " is damaged; moved to " + aside.string() +
            ", starting from defaults");
}

int Settings::GetInt(const std::string& key, int defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  if (auto* v = std::get_if<int>(&it->second)) return *v;
  return defaultValue;
}

void Settings::SetInt(const std::string& key, int value) { values_[key] = value; }

std::string Settings::GetString(const std::string& key, const std::string& defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  if (auto* v = std::get_if<std::string>(&it->second)) return *v;
  return defaultValue;
}

void Settings::SetString(const std::string& key, const std::string& value) { values_[key] = value; }

void Settings::DeleteAll() { values_.clear(); }

bool Settings::Save() {
  if (file_.empty()) return true;  // memory-only store
  nlohmann::json j = nlohmann::json::object();
  for (const auto& [key, v] : values_) {
    if (auto* i = std::get_if<int>(&v))
      j[key] = *i;
    else
      j[key] = std::get<std::string>(v);
  }
  std::string text = j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";

  std::error_code ec;
  fs::path folder = file_.parent_path();
  fs::create_directories(folder, ec);
  fs::path tmp = file_;
  tmp += ".tmp";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) {
    Log::Error("Settings: cannot write " + tmp.string() + ": " + std::strerror(errno));
    return false;
  }
  bool ok = WriteAll(fd, text) && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  if (!ok || ::rename(tmp.c_str(), file_.c_str()) != 0) {
    Log::Error("Settings: saving " + file_.string() + " failed: " + std::strerror(errno));
    ::unlink(tmp.c_str());
    return false;
  }
  SyncFolder(folder);
  KeepSavedFolder(folder);
  return true;
}

}  // namespace arena
