// The game killed with SIGKILL at random moments while it saves the player's name
// over and over: after every kill the settings file parses and holds a name the
// game had saved or was saving, never an older one than it had confirmed.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>

namespace {
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

int EnvInt(const char* name, int fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::atoi(v) : fallback;
}

std::string Name(int n) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "v%07d", n);
  return buf;
}

/// The number in a name the game saved, or -1.
int NumberOf(const std::string& name) {
  if (name.size() != 8 || name[0] != 'v') return -1;
  return std::atoi(name.c_str() + 1);
}

/// One game that renames the player `count` times from `first` on, confirming each
/// save with a `get` answer.
struct Round {
  pid_t pid = -1;
  int out = -1;
  std::string pending;
  int confirmed = -1;

  void Start(const fs::path& dataDir, const fs::path& script) {
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    pid = ::fork();
    if (pid == 0) {
      int in = ::open(script.c_str(), O_RDONLY);
      int null = ::open("/dev/null", O_WRONLY);
      ::dup2(in, 0);
      ::dup2(pipeFds[1], 1);
      ::dup2(null, 2);
      ::close(pipeFds[0]);
      ::execl(ARENA_BINARY, ARENA_BINARY, "--headless", "--seed", "1", "--data-dir",
              dataDir.c_str(), "--script", "-", static_cast<char*>(nullptr));
      _exit(127);
    }
    ::close(pipeFds[1]);
    out = pipeFds[0];
  }
  /// Reads answers until `until`; false once the game's output ended.
  bool ReadUntil(Clock::time_point until) {
    for (;;) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
      pollfd p{out, POLLIN, 0};
      if (::poll(&p, 1, left > 0 ? static_cast<int>(left) : 0) <= 0) return true;
      char buf[4096];
      const ssize_t n = ::read(out, buf, sizeof buf);
      if (n <= 0) return false;
      pending.append(buf, static_cast<size_t>(n));
      for (size_t nl; (nl = pending.find('\n')) != std::string::npos;) {
        auto j = nlohmann::json::parse(pending.substr(0, nl), nullptr, false);
        pending.erase(0, nl + 1);
        if (j.is_object() && j["value"].is_string())
          confirmed = std::max(confirmed, NumberOf(j["value"].get<std::string>()));
      }
    }
  }
  void Kill() {
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ReadUntil(Clock::now());  // answers written before the kill still count
    ::close(out);
  }
};

TEST(KillTest, EveryKillLeavesTheOldOrTheNewName) {
  const int rounds = EnvInt("ARENA_KILL_ROUNDS", 200);
  std::mt19937 random(static_cast<unsigned>(EnvInt("ARENA_KILL_SEED", 13)));
  const fs::path dir = fs::temp_directory_path() / ("arena-kill-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "data");
  const fs::path file = dir / "data" / "settings.json";

  int floor = -1;  // the file may never go below this name again
  int next = 1;
  int killedWhileSaving = 0;
  for (int r = 0; r < rounds; ++r) {
    SCOPED_TRACE("round " + std::to_string(r));
    const int first = next, count = 400;
    next += count;
    {
      std::ofstream script(dir / "script.txt");
      script << "frames 1\n";
      for (int i = 0; i < count; ++i) {
        script << "click inputName\n";
        for (int k = 0; k < 8; ++k) script << "key backspace\n";
        script << "text " << Name(first + i) << "\nkey enter\nframes 1\n"
               << "get inputName.InputField.text\n";
      }
    }
    Round game;
    game.Start(dir / "data", dir / "script.txt");
    // Mostly while it saves; now and then while it starts.
    const auto start = Clock::now();
    if (random() % 8 == 0) {
      game.ReadUntil(start + std::chrono::milliseconds(random() % 150));
    } else {
      while (game.confirmed < 0 && Clock::now() - start < std::chrono::seconds(20))
        if (!game.ReadUntil(Clock::now() + std::chrono::milliseconds(5))) break;
      game.ReadUntil(Clock::now() + std::chrono::microseconds(random() % 60000));
      killedWhileSaving += game.confirmed >= 0;
    }
    game.Kill();

    std::ifstream in(file, std::ios::binary);
    if (!in) {
      ASSERT_LT(floor, 0) << "the file went missing";
      continue;
    }
    std::stringstream text;
    text << in.rdbuf();
    auto j = nlohmann::json::parse(text.str(), nullptr, false);
    ASSERT_TRUE(j.is_object()) << "the file does not parse: " << text.str();
    const int saved = j.contains("PlayerName") && j["PlayerName"].is_string()
                          ? NumberOf(j["PlayerName"].get<std::string>())
                          : -1;
    ASSERT_GE(saved, std::max(floor, game.confirmed)) << text.str();
    ASSERT_LT(saved, next) << "a name never written";
    floor = saved;
  }
  EXPECT_GT(killedWhileSaving, rounds / 2) << "most kills land while the game saves";

  // A clean start afterwards shows the last name and leaves no temporary behind.
  Round last;
  std::ofstream(dir / "script.txt")
      << "frames 1\nget CanvastMenu/inputName/Placeholder.Text.text\n";
  last.Start(dir / "data", dir / "script.txt");
  while (last.ReadUntil(Clock::now() + std::chrono::seconds(20))) {
  }
  int status = 0;
  ::waitpid(last.pid, &status, 0);
  ::close(last.out);
  EXPECT_EQ(last.confirmed, floor);
  for (auto& e : fs::directory_iterator(dir / "data"))
    EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
  fs::remove_all(dir);
}

}  // namespace
