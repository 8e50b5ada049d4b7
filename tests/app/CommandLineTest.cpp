/*
 * Runs the built game as a separate process through the shell and checks what a caller sees: the
 * exit code, the printed text and the files left behind. Most tests write a short script into a
 * temporary folder, pass it with --script and --data-dir, and compare the answer. RunArena keeps
 * standard output and drops standard error; the usage test does the reverse, because refusals are
 * reported there. Runs that share a data folder see each other's saved files, which the language
 * and picture tests depend on.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "VirtualDisplay.h"

namespace {
using arena::TempFolder;
namespace fs = std::filesystem;

struct Result {
  int exitCode;
  std::string out;
};

// Runs the real binary with a shell command line; standard error is dropped.
Result RunArena(const std::string& args) {
  // The arguments reach the shell as they are, so a redirection or quotes inside them work; the
  // standard input test needs this.
  std::string cmd = std::string(ARENA_BINARY) + " " + args + " 2>/dev/null";
  FILE* p = popen(cmd.c_str(), "r");
  std::string out;
  std::array<char, 4096> buf;
  while (size_t n = fread(buf.data(), 1, buf.size(), p)) out.append(buf.data(), n);
  // Called once the output has been read to its end, so the process cannot be stuck on a full
  // pipe. It waits for the process and returns its status.
  int status = pclose(p);
  // A process that did not exit normally, for example one ended by a signal, gives -1, which
  // matches no expected code.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

TEST(CommandLine, ScriptsPrintOnlyJsonAndFailOnBadLines) {
  const TempFolder folder("cli-script");
  const fs::path& dir = folder.path;
  // The unnamed stream closes at the end of the statement, so the file is complete before the game
  // reads it.
  std::ofstream(dir / "ok.txt") << "frames 5\nget Time.frameCount\n";
  Result ok = RunArena("--headless --seed 3 --data-dir " + (dir / "data").string() + " --script " +
                       (dir / "ok.txt").string());
  EXPECT_EQ(ok.exitCode, 0);
  // The whole output is compared: the frames command must print nothing, and no log line may slip
  // in.
  EXPECT_EQ(ok.out, "{\"get\":\"Time.frameCount\",\"value\":5}\n");

  std::ofstream(dir / "bad.txt") << "frames five\nget Time.frameCount\n";
  Result bad = RunArena("--headless --data-dir " + (dir / "data").string() + " --script " +
                        (dir / "bad.txt").string());
  EXPECT_NE(bad.exitCode, 0);
  EXPECT_NE(bad.out.find("\"line\":1"), std::string::npos) << bad.out;
  // The rejected "frames five" ran no frames, so the next line answers 0 rather than 5.
  EXPECT_NE(bad.out.find("\"value\":0"), std::string::npos) << "the script goes on";
}

TEST(CommandLine, AScreenshotThatCannotBeWrittenWholeIsAnError) {
  // This device can be opened, but writes to it fail as on a full disk. That tests a failure while
  // writing, which a wrong path would not.
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  const TempFolder folder("cli-full");
  const fs::path& dir = folder.path;
  std::ofstream(dir / "shot.txt") << "frames 1\nscreenshot /dev/full\nscreenshot "
                                  << (dir / "ok.png").string() << "\n";
  Result r = RunArena("--headless --data-dir " + (dir / "data").string() + " --script " +
                      (dir / "shot.txt").string());
  // One failed picture makes the whole run end with 1, even though the script goes on and writes
  // the next one.
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.out.find("{\"error\":\"could not write /dev/full\",\"line\":2}"), std::string::npos)
      << r.out;
  EXPECT_GT(fs::file_size(dir / "ok.png"), 1000u) << "the next one is written";
  // The same failure through the command-line option rather than a script line.
  EXPECT_EQ(RunArena("--headless --frames 1 --data-dir " + (dir / "data").string() +
                     " --screenshot /dev/full")
                .exitCode,
            1);
}

TEST(CommandLine, StandardInputIsAnsweredLineByLine) {
  const TempFolder folder("cli-stdin");
  const fs::path& dir = folder.path;
  std::ofstream(dir / "in.txt") << "get Time.timeScale\nframes 2\nget Time.frameCount\n";
  // The dash makes the game read its script from standard input, which the shell fills from the
  // file.
  Result r = RunArena("--headless --data-dir " + dir.string() + " --script - < " +
                      (dir / "in.txt").string());
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(
      r.out,
      "{\"get\":\"Time.timeScale\",\"value\":1.0}\n{\"get\":\"Time.frameCount\",\"value\":2}\n");
}

TEST(CommandLine, TheLevelComesFromTheSettingsFolder) {
  const TempFolder folder("cli-level");
  const fs::path& dir = folder.path;
  // The settings exist before the game starts, so the level has to be read at launch and be on the
  // label after one frame.
  std::ofstream(dir / "settings.json") << "{\"LevelPlay\": 4}";
  fs::path script = dir / "s.txt";
  std::ofstream(script) << "frames 1\nget txtLevel.Text.text\n";
  Result r = RunArena("--headless --data-dir " + dir.string() + " --script " + script.string());
  EXPECT_EQ(r.out, "{\"get\":\"txtLevel.Text.text\",\"value\":\"Level 4\"}\n");
}

TEST(CommandLine, LangSetsTheLanguageForTheRunAndKeepsNothing) {
  const TempFolder folder("cli-lang");
  const fs::path& dir = folder.path;
  fs::path script = dir / "s.txt";
  std::ofstream(script) << "frames 1\nget txtLevel.Text.text\n";
  // The three runs share one data folder, so a language saved by the first would show up in the
  // second.
  const std::string run = "--headless --data-dir " + dir.string() + " --script " + script.string();
  EXPECT_EQ(RunArena(run + " --lang zh-Hans").out,
            "{\"get\":\"txtLevel.Text.text\",\"value\":\"等级 1\"}\n");
  // The next run without it reads English again: a run's language is not the player's choice.
  EXPECT_EQ(RunArena(run).out, "{\"get\":\"txtLevel.Text.text\",\"value\":\"Level 1\"}\n");
  EXPECT_EQ(RunArena(run + " --lang en").out,
            "{\"get\":\"txtLevel.Text.text\",\"value\":\"Level 1\"}\n");
}

}  // namespace

namespace {

// The real window under a virtual X server: it opens, plays its frames, writes the
// last one and closes by itself.
TEST(CommandLine, UsageErrorsExitWithTwoAndHelpListsEveryOption) {
  // A frame time that is not a number, an empty data folder and a script that is a folder
  // or missing cannot work: refused before the game starts, in one line.
  for (const char* bad :
       {"--bogus", "--frames five", "--dt 7", "stray", "--dt nan", "--dt -nan", "--dt inf",
        "--ad-fill nan", "--lang fr", "--lang zh", "--data-dir ''",
        "--data-dir=", "--headless --script /tmp", "--headless --script /no/such/script"}) {
    // The order of the redirections matters: standard error is first pointed at the pipe, then
    // standard output is dropped. The other way round both would be dropped and err would stay
    // empty.
    std::string cmd = std::string(ARENA_BINARY) + " " + bad + " 2>&1 >/dev/null";
    FILE* p = popen(cmd.c_str(), "r");
    std::string err;
    std::array<char, 512> buf;
    while (size_t n = fread(buf.data(), 1, buf.size(), p)) err.append(buf.data(), n);
    int status = pclose(p);
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 2) << bad;
    // Exactly one newline: a silent refusal fails as well as one that prints a whole usage text.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << bad << ": " << err;
  }
  Result help = RunArena("--help");
  EXPECT_EQ(help.exitCode, 0);
  for (const char* option :
       {"--headless", "--seed", "--data-dir", "--script", "--frames", "--dt", "--gpu", "--renderer",
        "--fullscreen", "--screenshot", "--record-shots", "--dev-tools", "--help"})
    EXPECT_NE(help.out.find(option), std::string::npos) << option;
}

TEST(CommandLine, RecordShotsWritesAPictureEveryHalfSecondOfPlayAndKeepsOldOnes) {
  const TempFolder folder("cli-shots");
  const fs::path& dir = folder.path;
  std::ofstream(dir / "play.txt") << "frames 1\nclick btPlayGame\nframes 90\n";
  const std::string args = "--headless --seed 4 --record-shots --data-dir " +
                           (dir / "data").string() + " --script " + (dir / "play.txt").string();
  // Lists the picture names in sorted order, because a directory is read in no set order.
  auto shots = [&] {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir / "data" / "ScreenshotFolder"))
      names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  };
  ASSERT_EQ(RunArena(args).exitCode, 0);
  const auto first = shots();
  // Ninety frames are 1.5 seconds, and one picture each half second makes three.
  ASSERT_EQ(first.size(), 3u) << "1.5 s of play";
  // Only the shape of the name is fixed: four characters, then " shot.png". The number itself may
  // differ.
  EXPECT_EQ(first[0].size(), std::string("0032 shot.png").size());
  EXPECT_EQ(first[0].substr(4), " shot.png");
  // The same command in the same folder. Six names afterwards, with the first three still among
  // them, show that nothing was replaced.
  ASSERT_EQ(RunArena(args).exitCode, 0);
  const auto both = shots();
  EXPECT_EQ(both.size(), 6u) << "a second run adds its own pictures";
  for (const auto& f : first) EXPECT_NE(std::find(both.begin(), both.end(), f), both.end()) << f;
}

TEST(CommandLine, TheWindowOpensUnderAVirtualDisplay) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "no xvfb-run";
  const TempFolder folder("cli-window");
  const fs::path& dir = folder.path;
  fs::path shot = dir / "window.png";
  // Without --headless a real window opens, on the virtual display that the command in front
  // provides.
  std::string cmd = arena::VirtualDisplayCommand() + std::string(ARENA_BINARY) +
                    " --frames 90 --data-dir " + dir.string() + " --screenshot " + shot.string() +
                    " >/dev/null 2>&1";
  int status = std::system(cmd.c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;
  // A missing picture counts as size 0 and fails the check; file_size alone would throw for it.
  EXPECT_GT(fs::exists(shot) ? fs::file_size(shot) : 0, 10000u)
      << "a drawn frame, not an empty one";
}

}  // namespace
