// A test with an empty folder of its own (named after the test, so parallel runs never share
// one) and a quiet, empty log; the folder goes when the test ends.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/core/Log.h"

namespace arena {

/// A folder path for the running test alone: every build folder's and every worktree's test
/// runs share /tmp, so the process id goes in beside `prefix` and the test's own name.
inline std::filesystem::path TestFolderPath(const std::string& prefix) {
  return std::filesystem::temp_directory_path() /
         (prefix + std::to_string(::getpid()) + "-" +
          ::testing::UnitTest::GetInstance()->current_test_info()->name());
}

class FreshFolderTest : public ::testing::Test {
 protected:
  /// `prefix` names the folder, with the process id and the test's own name after it.
  explicit FreshFolderTest(std::string prefix) : prefix_(std::move(prefix)) {}
  void SetUp() override {
    dir = TestFolderPath(prefix_);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    Log::SetEcho(false);
    Log::Clear();
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::filesystem::path dir;

 private:
  std::string prefix_;
};

}  // namespace arena
