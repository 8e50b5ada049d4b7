// An empty folder under the system's temp folder, named by the process and a tag so that
// parallel test runs never share one; it goes, with all the game wrote into it, when the
// owner goes. Declare it before anything that writes into it.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace arena {

class TempFolder {
 public:
  explicit TempFolder(const std::string& tag)
      : path(std::filesystem::temp_directory_path() /
             ("arena-" + std::to_string(::getpid()) + "-" + tag)) {
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
  }
  ~TempFolder() {
    std::error_code ignored;  // a test that failed half-way must not throw from here
    std::filesystem::remove_all(path, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path path;
};

}  // namespace arena
