#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/Log.h"

namespace arena {
namespace {
namespace fs = std::filesystem;

std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(LogTest, TheFileStaysUnderItsCapKeepsTheNewestLinesAndTheMemoryHearsAll) {
  const fs::path dir = fs::temp_directory_path() / ("arena-log-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  Log::SetEcho(false);
  Log::Clear();
  Log::Info("before the file");
  std::ofstream(dir / "arena.log") << "the run before\n";
  ASSERT_TRUE(Log::OpenFile(dir / "arena.log", 64 * 1024));
  for (int i = 0; i < 5000; ++i) Log::Info("hit number " + std::to_string(i));
  Log::Warn("the last line");
  Log::CloseFile();
  Log::Info("after the file");

  const std::string now = Read(dir / "arena.log"), older = Read(dir / "arena.log.1");
  EXPECT_LE(now.size() + older.size(), 64u * 1024);
  EXPECT_NE(now.find("[warning] the last line"), std::string::npos);
  EXPECT_EQ(now.find("after the file"), std::string::npos);
  EXPECT_EQ((now + older).find("the run before"), std::string::npos) << "the last run only";
  const auto lines = Log::Lines();
  EXPECT_EQ(lines.size(), 4096u) << "the memory keeps its last lines whatever the file does";
  EXPECT_EQ(lines.back(), "after the file");

  // A short run keeps every line, the ones from before the file was opened first.
  Log::Clear();
  Log::Info("early");
  ASSERT_TRUE(Log::OpenFile(dir / "arena.log"));
  Log::Info("later");
  Log::CloseFile();
  const std::string whole = Read(dir / "arena.log");
  EXPECT_LT(whole.find("[info] early"), whole.find("[info] later")) << whole;
  EXPECT_FALSE(fs::exists(dir / "arena.log.1"));
  fs::remove_all(dir);
}

}  // namespace
}  // namespace arena
