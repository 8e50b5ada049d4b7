/*
 * Runs the process-wide Log against real files in temporary folders and compares three places: the
 * open file, the older pieces beside it, and the lines held in memory. Log calls reach the disk
 * later, through a writer, so a test either closes the file before reading it, polls for a line,
 * or lets a child process end and reads what is left. The crash and exit tests fork because the
 * child has to die; the parent waits for it and then judges by the file. Log state outlives a
 * single test, so exact line counts need a Clear first.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "FreshFolder.h"
#include "platform/core/Log.h"

namespace arena {
namespace {
namespace fs = std::filesystem;

// A file that cannot be opened reads as the empty text, so callers may poll or add up sizes
// without asking whether it exists.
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
  // The unnamed stream closes at the end of this statement, so the old line is on disk before
  // OpenFile meets the file.
  std::ofstream(dir / "arena.log") << "the run before\n";
  ASSERT_TRUE(Log::OpenFile(dir / "arena.log", 64 * 1024));
  // The texts alone are 5,000 times 11 characters plus 18,890 digits, 73,890 bytes, which is more
  // than the 65,536 of the cap. Older lines therefore have to go.
  for (int i = 0; i < 5000; ++i) Log::Info("hit number " + std::to_string(i));
  Log::Warn("the last line");
  Log::CloseFile();
  Log::Info("after the file");

  const std::string now = Read(dir / "arena.log"), older = Read(dir / "arena.log.1");
  // The cap covers both pieces together, not each one.
  EXPECT_LE(now.size() + older.size(), 64u * 1024);
  EXPECT_NE(now.find("[warning] the last line"), std::string::npos);
  EXPECT_EQ(now.find("after the file"), std::string::npos);
  EXPECT_EQ((now + older).find("the run before"), std::string::npos) << "this run only";
  EXPECT_EQ(Read(dir / "arena.log.prev"), "the run before\n") << "the last run's log is kept";
  const auto lines = Log::Lines();
  // The test has logged 5,003 lines by now, so "before the file" and at least the first 906 hits
  // have dropped out of memory.
  EXPECT_EQ(lines.size(), 4096u) << "the memory keeps its last lines whatever the file does";
  EXPECT_EQ(lines.back(), "after the file");

  // A short run keeps every line, the ones from before the file was opened first.
  Log::Clear();
  Log::Info("early");
  ASSERT_TRUE(Log::OpenFile(dir / "arena.log"));
  Log::Info("later");
  Log::CloseFile();
  const std::string whole = Read(dir / "arena.log");
  // If "early" were missing, find would give npos, the largest value, and the comparison would
  // fail.
  EXPECT_LT(whole.find("[info] early"), whole.find("[info] later")) << whole;
  EXPECT_FALSE(fs::exists(dir / "arena.log.1"));
  fs::remove_all(dir);
}

class LogFileTest : public FreshFolderTest {
 protected:
  LogFileTest() : FreshFolderTest("arena-logfile-") {}
};

// Overlapping matches count too, because the search goes on one character later: "aa" is found
// twice in "aaa".
int Count(const std::string& text, const std::string& word) {
  int n = 0;
  for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++n;
  return n;
}

TEST_F(LogFileTest, RepeatsAreCountedAndOutsideTextIsEscaped) {
  ASSERT_TRUE(Log::OpenFile(dir / "arena.log"));
  // The first call is written as a line and the other 9,999 become one count line.
  for (int i = 0; i < 10000; ++i) Log::Info("No scene object waiting for a reward");
  Log::Info("a host said \"hi\x1b[2J\nfake line\" \x7f");
  Log::Warn("once");
  Log::Warn("once");
  Log::CloseFile();
  const std::string text = Read(dir / "arena.log");
  EXPECT_EQ(Count(text, "No scene object waiting"), 1) << text.substr(0, 400);
  EXPECT_EQ(Count(text, "[info] \xE2\x80\xA6 repeated 9,999 times\n"), 1) << text.substr(0, 400);
  EXPECT_NE(text.find("a host said \"hi\\x1b[2J\\nfake line\" \\x7f\n"), std::string::npos) << text;
  // The five are the reward line, its count, the host's line, the first "once" and its count. A
  // raw line break from the host would make six.
  EXPECT_EQ(Count(text, "\n"), 5) << "one line each, the counts at the end too:\n" << text;
  EXPECT_EQ(Count(text, "[warning] \xE2\x80\xA6 repeated 1 time\n"), 1) << text;
  EXPECT_EQ(Log::Lines().back(), "once") << "the memory hears every line";
}

TEST_F(LogFileTest, LinesReachTheDiskWithinASecondWithoutAClose) {
  ASSERT_TRUE(Log::OpenFile(dir / "arena.log"));
  Log::Info("a line in the frame");
  // Written by the writer, not by the caller: the file may still be empty here.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  while (Read(dir / "arena.log").find("a line in the frame") == std::string::npos &&
         std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  // Checked before CloseFile, which writes held lines itself and would hide a writer that never
  // woke.
  EXPECT_NE(Read(dir / "arena.log").find("a line in the frame"), std::string::npos);
  Log::CloseFile();
}

TEST_F(LogFileTest, AFatalSignalWritesWhatIsHeldFirst) {
  // The writer thread may hold the buffer or the file for a moment when the crash comes
  // (just started, or busy with a large write): the crash waits for it, not gives up.
  const struct {
    const char* name;
    int busyLines;
  } cases[] = {{"a quiet writer", 0}, {"a busy writer", 20000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a file of its own, arena.log.0 or arena.log.20000, so no text carries over.
    const fs::path file = dir / (std::string("arena.log.") + std::to_string(c.busyLines));
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      Log::OpenFile(dir / "arena.log");
      Log::Info("the last thing before the crash");
      Log::OpenFile(file);  // a second open watches the new file
      // The number makes each line different, so none is folded into a repeat count and the parent
      // can count them all.
      for (int i = 0; i < c.busyLines; ++i) Log::Info("busy line " + std::to_string(i));
      if (c.busyLines > 0) Log::Warn("the writer wakes at once");
      Log::Info("held when it crashed");
      std::abort();
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // True only if a signal ended the child: after writing the held lines, the crash must still
    // kill the process.
    EXPECT_TRUE(WIFSIGNALED(status)) << "the crash goes on to its usual end";
    const std::string text = Read(file);
    EXPECT_NE(text.find("held when it crashed"), std::string::npos) << text.substr(0, 400);
    EXPECT_NE(text.find("stopped on signal 6"), std::string::npos) << text.substr(0, 400);
    if (c.busyLines > 0) {
      EXPECT_EQ(Count(text, "busy line "), c.busyLines) << "each line once, none lost";
    }
  }
}

TEST_F(LogFileTest, AThreadStillLoggingWhileTheProcessExitsHarmsNothing) {
  // A channel SDK answers on threads of its own, and one may log while the game exits.
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    Log::OpenFile(dir / "arena.log");
    Log::Info("the last line of the game");
    std::thread([] {
      for (;;) Log::Warn("a late answer");
    }).detach();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // Unlike _exit, std::exit runs exit handlers and static destructors while the detached thread
    // is still logging. There is no CloseFile, so the held line has to reach the disk during that
    // exit.
    std::exit(0);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  EXPECT_NE(Read(dir / "arena.log").find("the last line of the game"), std::string::npos);
}

}  // namespace
}  // namespace arena
