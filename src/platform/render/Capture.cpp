#include "platform/render/Capture.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace arena {

bool CreateFolder(const std::string& path, std::string* why) {
  if (path.empty()) {
    if (why) *why = "empty path";
    return false;
  }
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  if (!ec && std::filesystem::is_directory(path, ec)) return true;
  if (why) *why = ec ? ec.message() : "exists and is not a folder";
  return false;
}

std::string NumberedPngPath(const std::string& folder, const std::string& prefix, int index) {
  char number[16];
  std::snprintf(number, sizeof number, "_%06d.png", index);
  std::filesystem::path p = std::filesystem::path(folder) / (prefix + number);
  return p.string();
}

}  // namespace arena
