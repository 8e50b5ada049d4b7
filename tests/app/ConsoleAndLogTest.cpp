// What the game prints where: JSON on standard output, only warnings and errors on
// standard error unless asked, the whole log of the last run in the data folder.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace {
namespace fs = std::filesystem;

std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

int Count(const std::string& text, const std::string& word) {
  int n = 0;
  for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++n;
  return n;
}

class ConsoleAndLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("arena-console-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
  }
  void TearDown() override { fs::remove_all(dir); }
  /// Runs the game headless on `script`; standard output and error land in files.
  int Run(const std::string& script, const std::string& flags = "") {
    std::ofstream(dir / "script.txt") << script;
    const std::string cmd = std::string(ARENA_BINARY) + " --headless --seed 5 --data-dir " +
                            (dir / "data").string() + " --script " + (dir / "script.txt").string() +
                            " " + flags + " >" + (dir / "out").string() + " 2>" +
                            (dir / "err").string();
    const int status = std::system(cmd.c_str());
    out = Read(dir / "out");
    err = Read(dir / "err");
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  fs::path dir;
  std::string out, err;
};

// A match with walking and punching: plenty of hits, clips and health changes.
const char* kMatch =
    "frames 1\nclick btPlayGame\nframes 200\npress 290 450\nframes 1\ndrag 370 450\n"
    "frames 300\nclick btAttack\nframes 300\ndrag 290 370\nframes 300\nlogs\n";

TEST_F(ConsoleAndLogTest, TheConsoleShowsOnlyWarningsUnlessAsked) {
  std::ofstream(dir / "data" / "settings.json") << R"({"LevelPlay": 7.5, "Gem": 3})";
  ASSERT_EQ(Run(kMatch), 0) << err;
  EXPECT_EQ(Count(err, "[info]"), 0) << err.substr(0, 500);
  EXPECT_EQ(Count(err, "[warning]"), 1) << "the bad level is worth a line: " << err;
  EXPECT_NE(err.find("\"LevelPlay\""), std::string::npos) << err;
  // The logs command still hears everything.
  std::istringstream lines(out);
  nlohmann::json logs;
  for (std::string l; std::getline(lines, l);) logs = nlohmann::json::parse(l);
  ASSERT_TRUE(logs.contains("logs")) << out;
  EXPECT_GT(logs["logs"].size(), 5u) << "info lines reach the logs command";

  ASSERT_EQ(Run(kMatch, "--log-level info"), 0);
  EXPECT_GT(Count(err, "[info]"), 5);
  ASSERT_EQ(Run("frames 1\n", "--log-level error"), 0);
  EXPECT_EQ(err, "");
  EXPECT_NE(Run("frames 1\n", "--log-level loud"), 0) << "an unknown level is refused";
}

TEST_F(ConsoleAndLogTest, TheDataFolderKeepsTheLastRunsWholeLog) {
  ASSERT_EQ(Run(kMatch), 0);
  const std::string first = Read(dir / "data" / "arena.log");
  EXPECT_EQ(Count(first, "New User . Loadd new data"), 1) << first.substr(0, 500);
  EXPECT_GT(Count(first, "[info]"), 5) << "info lines are in the file";
  ASSERT_EQ(Run("frames 1\n"), 0);
  const std::string second = Read(dir / "data" / "arena.log");
  EXPECT_EQ(Count(second, "New User . Loadd new data"), 1) << "the last run only";
  EXPECT_LT(second.size(), first.size());
}

TEST_F(ConsoleAndLogTest, AGameKilledOutrightLeavesItsLogAndTheNextStartKeepsIt) {
  const std::string data = (dir / "data").string();
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    ::execl(ARENA_BINARY, ARENA_BINARY, "--headless", "--seed", "5", "--data-dir", data.c_str(),
            "--frames", "100000000", static_cast<char*>(nullptr));
    _exit(127);
  }
  // Lines reach the file within a second of being logged; give the start a little more.
  const fs::path log = dir / "data" / "arena.log";
  for (int i = 0; i < 100 && Read(log).find("New User") == std::string::npos; ++i)
    ::usleep(50 * 1000);
  ::kill(pid, SIGKILL);
  int status = 0;
  ::waitpid(pid, &status, 0);
  const std::string killed = Read(log);
  EXPECT_EQ(Count(killed, "New User . Loadd new data"), 1) << killed.substr(0, 300);
  ASSERT_EQ(Run("frames 1\n"), 0);
  EXPECT_EQ(Read(dir / "data" / "arena.log.prev"), killed) << "the killed run's log is kept";
}

TEST_F(ConsoleAndLogTest, AScriptedFrameTimeReachesTheGameExactly) {
  for (const auto& [flags, expected] :
       {std::pair<std::string, float>{"", 1.f / 60.f}, {"--dt 0.1", 0.1f}, {"--dt 1", 1.f}}) {
    SCOPED_TRACE(flags);
    ASSERT_EQ(Run("frames 1\nclick btPlayGame\nframes 1\nget Time.deltaTime\ndt 0.0333333333\n"
                  "frames 1\nget Time.deltaTime\n",
                  flags),
              0);
    std::istringstream lines(out);
    std::string a, b;
    std::getline(lines, a);
    std::getline(lines, b);
    EXPECT_EQ(nlohmann::json::parse(a)["value"].get<float>(), expected) << a;
    EXPECT_EQ(nlohmann::json::parse(b)["value"].get<float>(), 0.0333333333f) << b;
  }
}

}  // namespace
