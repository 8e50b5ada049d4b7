// Hostile settings files: one bad value, an unreadable file, repeated damage, a
// second game on the same folder. Nothing the player saved may be lost.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <thread>

#include "FreshFolder.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"

namespace arena {
namespace {
namespace fs = std::filesystem;

// A missing file reads as the empty text, which is not valid JSON, so the checks that parse a file
// notice its absence as well.
std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Replaces the whole file byte for byte, and the stream is closed when the call returns.
void WriteFile(const fs::path& p, const std::string& text) {
  std::ofstream(p, std::ios::binary) << text;
}

// Finds the copies by the start of their name. A folder is listed in no fixed order, so callers
// use an index only when there is one copy.
std::vector<fs::path> Aside(const fs::path& dir) {
  std::vector<fs::path> out;
  for (auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().rfind("settings.json.damaged-", 0) == 0)
      out.push_back(e.path());
  return out;
}

// Counts lines, not matches: a line that holds the word twice adds one.
int LinesMentioning(const std::string& word) {
  int n = 0;
  for (const auto& l : Log::Lines()) n += l.find(word) != std::string::npos;
  return n;
}

/// Runs `check` where file permissions hold: as root, in a child that gives up root
/// for nobody. Returns what went wrong, or the empty text.
std::string WithPermissions(const std::function<std::string()>& check) {
  // Root passes permission checks, so as root the check would prove nothing about them.
  if (::geteuid() != 0) return check();
  int out[2];
  if (::pipe(out) != 0) return "pipe failed";
  pid_t pid = ::fork();
  if (pid == 0) {
    ::close(out[0]);
    // The group goes first: once the user id is given up, the process may no longer change its
    // group. The result travels as text because a test failure noted in the child would not reach
    // the parent.
    std::string why = (::setgid(65534) == 0 && ::setuid(65534) == 0) ? check() : "setuid failed";
    if (::write(out[1], why.data(), why.size()) < 0) _exit(2);
    // _exit leaves out the exit handlers and stream buffers that the child copied from the test
    // program.
    _exit(0);
  }
  ::close(out[1]);
  std::string why;
  char buf[256];
  // The read ends when no write end is open any more, which is why the parent closed its own.
  // Reading before waiting also keeps a long text from blocking the child on a full pipe.
  for (ssize_t n; (n = ::read(out[0], buf, sizeof buf)) > 0;) why.append(buf, n);
  ::close(out[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return why;
}

class SettingsDamageTest : public FreshFolderTest {
 protected:
  SettingsDamageTest() : FreshFolderTest("arena-damage-") {}
  fs::path file() const { return dir / "settings.json"; }
};

TEST_F(SettingsDamageTest, OneBadValueKeepsEveryGoodKey) {
  // The name, level and skins a player built up, and one key spoiled in every way.
  const std::string good =
      R"("PlayerName": "Ana \"Li\" 小明", "LevelPlay": 4, "idSpriteFace": 2, "idSpriteKnife": 3,)"
      R"( "InforQuest": "{\"Mision\":3}")";
  // Wrong types first, then numbers that do not fit a 32-bit int: 4294967296 is 2^32 and
  // -2147483649 is one below the smallest. -1e3 is a whole number in value, but the JSON reader
  // takes it as floating point. The last two are strings with invalid UTF-8, one of them ending in
  // the middle of a character.
  const char* bad[] = {"7.5",
                       "true",
                       "null",
                       "[1, 2]",
                       "{\"a\": 1}",
                       "4294967296",
                       "-2147483649",
                       "18446744073709551615",
                       "-1e3",
                       "\"bad \xff\xfe name\"",
                       "\"cut \xe5\xb0\""};
  for (const char* value : bad) {
    SCOPED_TRACE(value);
    // A fresh folder for each value, since the copies kept aside are counted.
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string original = "{" + good + ", \"Gem\": " + value + "}";
    WriteFile(file(), original);
    Log::Clear();
    {
      // The inner scope ends this store before the next one opens, as a new start of the game
      // would.
      Settings s(dir);
      EXPECT_EQ(s.GetString("PlayerName", "?"), "Ana \"Li\" 小明");
      // The default differs from the stored value, here 1 against 4, so a lost key cannot pass for
      // a good one.
      EXPECT_EQ(s.GetInt("LevelPlay", 1), 4);
      EXPECT_EQ(s.GetInt("idSpriteFace", 0), 2);
      EXPECT_EQ(s.GetInt("idSpriteKnife", 0), 3);
      EXPECT_EQ(s.GetString("InforQuest", "null"), "{\"Mision\":3}");
      EXPECT_EQ(s.GetInt("Gem", 11), 11) << "the bad key reads as the caller's default";
      // Holds for the spoiled strings as well: no half-repaired text is handed out.
      EXPECT_EQ(s.GetString("Gem", "d"), "d");
      EXPECT_EQ(Log::Lines().size(), 1u);
      EXPECT_EQ(LinesMentioning("\"Gem\""), 1) << "the line names the key";
      auto aside = Aside(dir);
      ASSERT_EQ(aside.size(), 1u);
      EXPECT_EQ(ReadFile(aside[0]), original) << "the untouched original is kept aside";
    }
    // Another start before any save finds the same file: it is not kept aside twice.
    Settings again(dir);
    EXPECT_EQ(again.GetInt("LevelPlay", 1), 4);
    EXPECT_EQ(Aside(dir).size(), 1u);
    again.SetInt("Gem", 5);
    ASSERT_TRUE(again.Save());
    // Reads back from disk: the good keys went through the save together with the new value.
    Settings saved(dir);
    EXPECT_EQ(saved.GetString("PlayerName", "?"), "Ana \"Li\" 小明");
    EXPECT_EQ(saved.GetInt("idSpriteKnife", 0), 3);
    EXPECT_EQ(saved.GetInt("Gem", 0), 5);
  }
}

TEST_F(SettingsDamageTest, AnInvalidNameLosesOnlyTheName) {
  // \xc3 opens a two-byte character, but \x28 cannot continue it, so the name is not valid UTF-8.
  WriteFile(file(), "{\"PlayerName\": \"A\xc3\x28z\", \"LevelPlay\": 9, \"idSpriteFace\": 1}");
  Settings s(dir);
  EXPECT_EQ(s.GetString("PlayerName", "Player"), "Player");
  EXPECT_EQ(s.GetInt("LevelPlay", 1), 9);
  EXPECT_EQ(s.GetInt("idSpriteFace", 0), 1);
  EXPECT_EQ(LinesMentioning("\"PlayerName\""), 1);
}

TEST_F(SettingsDamageTest, ANulByteHidesNothing) {
  // The JSON reader stops at a NUL: the keys after it must not vanish unseen.
  const std::string text("{\"LevelPlay\": 9}\0{\"Gem\": 4}", 27);
  // The text was built with its length, 16 bytes, the NUL and 10 more; without the 27 it would end
  // at the NUL.
  WriteFile(file(), text);
  {
    Settings s(dir);
    EXPECT_EQ(s.GetInt("LevelPlay", 1), 1) << "the file as a whole is damaged";
    auto aside = Aside(dir);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadFile(aside[0]), text);
  }
  // Here the NUL lies inside one string, so only that key is bad and the rest of the file still
  // counts.
  WriteFile(file(), std::string("{\"PlayerName\": \"a\0b\", \"Gem\": 4}", 31));
  Settings s(dir);
  EXPECT_EQ(s.GetString("PlayerName", "Player"), "Player");
  EXPECT_EQ(s.GetInt("Gem", 0), 4);
}

TEST_F(SettingsDamageTest, DamagedStartsInOneSecondKeepEveryCopy) {
  for (int i = 0; i < 3; ++i) {
    // Each text is different, so a copy that overwrote an earlier one would be missing from the
    // set below.
    WriteFile(file(), "{\"LevelPlay\": " + std::to_string(i));  // cut short: all damaged
    Settings s(dir);
    EXPECT_EQ(s.GetInt("LevelPlay", 1), 1);
  }
  std::set<std::string> kept;
  for (const auto& p : Aside(dir)) kept.insert(ReadFile(p));
  EXPECT_EQ(kept,
            (std::set<std::string>{"{\"LevelPlay\": 0", "{\"LevelPlay\": 1", "{\"LevelPlay\": 2"}));
}

TEST_F(SettingsDamageTest, AnUnreadableFileIsKeptAndNeverOverwritten) {
  // A folder where the file should be: never opened, never replaced.
  fs::create_directories(file());
  // Shows later that the folder was neither emptied nor replaced.
  WriteFile(file() / "inside", "x");
  {
    Settings s(dir);
    EXPECT_EQ(s.GetInt("LevelPlay", 1), 1);
    EXPECT_EQ(LinesMentioning("a folder, not a file"), 1);
    s.SetInt("LevelPlay", 3);
    EXPECT_EQ(s.GetInt("LevelPlay", 1), 3) << "play goes on in memory";
    EXPECT_FALSE(s.Save());
  }
  EXPECT_TRUE(fs::is_directory(file()));
  EXPECT_EQ(ReadFile(file() / "inside"), "x");
  EXPECT_TRUE(Aside(dir).empty()) << "unreadable is not damaged";

  // A file the player may not read (permissions): kept as it is.
  std::string why = WithPermissions([] {
    // Made inside the check, so the folder belongs to the very user the permissions are tested on.
    fs::path d = fs::temp_directory_path() / ("arena-perm-" + std::to_string(::getpid()));
    fs::remove_all(d);
    fs::create_directories(d);
    WriteFile(d / "settings.json", "{\"LevelPlay\": 6}");
    fs::permissions(d / "settings.json", fs::perms::none);
    std::string why;
    {
      Settings s(d);
      if (s.GetInt("LevelPlay", 1) != 1) why += "read through permissions; ";
      s.SetInt("LevelPlay", 2);
      // The folder itself is still writable, so the file could be replaced by a rename. The
      // refusal has to come from Settings.
      if (s.Save()) why += "saved over an unreadable file; ";
    }
    // Reading is allowed again only to compare the contents.
    fs::permissions(d / "settings.json", fs::perms::owner_read);
    if (ReadFile(d / "settings.json") != "{\"LevelPlay\": 6}") why += "file changed; ";
    if (!Aside(d).empty()) why += "set aside; ";
    fs::remove_all(d);
    return why;
  });
  EXPECT_EQ(why, "");
}

TEST_F(SettingsDamageTest, AReadOnlyFolderIsTheProblemUntilASaveWorks) {
  std::string why = WithPermissions([] {
    fs::path d = fs::temp_directory_path() / ("arena-ro-" + std::to_string(::getpid()));
    fs::remove_all(d);
    fs::create_directories(d);
    std::string why;
    {
      // The folder can be listed and entered, but nothing can be created in it.
      fs::permissions(d, fs::perms::owner_read | fs::perms::owner_exec);
      Log::Clear();
      Settings s(d);
      if (s.problem() != "the data folder is read-only") why += "not told at start; ";
      s.SetInt("Gem", 1);
      // The second Save runs only because the first one failed; both failures together may leave a
      // single log line.
      if (s.Save() || s.Save()) why += "saved into a read-only folder; ";
      if (Log::Lines().size() != 1) why += "the same failure said more than once; ";
      fs::permissions(d, fs::perms::owner_all);
      // The same object recovers: Save runs first, and only then is the problem expected to be
      // empty.
      if (!s.Save() || !s.problem().empty()) why += "a working save did not clear it; ";
    }
    fs::remove_all(d);
    return why;
  });
  EXPECT_EQ(why, "");
}

TEST_F(SettingsDamageTest, AFailedMoveIsReportedAsFailing) {
  std::string why = WithPermissions([] {
    fs::path d = fs::temp_directory_path() / ("arena-move-" + std::to_string(::getpid()));
    fs::remove_all(d);
    fs::create_directories(d);
    WriteFile(d / "settings.json", "[damaged]");
    fs::permissions(d, fs::perms::owner_read | fs::perms::owner_exec);  // nothing can move
    Log::Clear();
    std::string why;
    {
      Settings s(d);
      // The damaged original could not be moved aside, so saving would destroy the only copy.
      if (s.Save()) why += "saved over a damaged file it could not keep; ";
    }
    bool moved = false, failed = false;
    for (const auto& l : Log::Lines()) {
      moved |= l.find("moved to") != std::string::npos;
      failed |= l.find("could not") != std::string::npos;
    }
    if (moved) why += "reported as moved; ";
    if (!failed) why += "no line says it failed; ";
    // Write permission is needed again before the folder can be removed.
    fs::permissions(d, fs::perms::owner_all);
    if (ReadFile(d / "settings.json") != "[damaged]") why += "file changed; ";
    fs::remove_all(d);
    return why;
  });
  EXPECT_EQ(why, "");
}

TEST_F(SettingsDamageTest, LeftoverTemporariesAreRemovedAtStart) {
  WriteFile(file(), "{\"LevelPlay\": 2}");
  // Holds a different level, 9, so a start that took the leftover for the real file would show.
  WriteFile(dir / "settings.json.tmp", "{\"LevelPlay\": 9");
  WriteFile(dir / "settings.json.tmp-4242-7", "");
  Settings s(dir);
  EXPECT_EQ(s.GetInt("LevelPlay", 1), 2);
  EXPECT_FALSE(fs::exists(dir / "settings.json.tmp"));
  EXPECT_FALSE(fs::exists(dir / "settings.json.tmp-4242-7"));
}

/// A second game process on the same folder: it waits a little for the first, then
/// runs without saving, and the first one's file is never emptied or mixed.
TEST_F(SettingsDamageTest, ASecondGameOnTheFolderRunsReadOnly) {
  WriteFile(file(), "{\"LevelPlay\": 2}");
  // "ready" tells the test that the first game has finished saving; "go" lets that game end.
  // Between the two it stays alive and keeps the folder.
  int ready[2], go[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(go), 0);
  pid_t first = ::fork();
  if (first == 0) {
    Settings s(dir);
    int failed = 0;
    for (int i = 0; i < 400; ++i) {
      // The last of the 400 saves writes 100 + 399 = 499, the value expected further down.
      s.SetInt("LevelPlay", 100 + i);
      failed += !s.Save();
    }
    char c = 'x';
    // After reporting, the child blocks in this read until the test writes to "go". Exit code 3
    // means the pipes failed, 1 that a save did.
    if (::write(ready[1], &c, 1) != 1 || ::read(go[0], &c, 1) != 1) _exit(3);
    _exit(failed ? 1 : 0);
  }
  char c;
  // While the first saves, the file is always whole.
  for (int i = 0; i < 200; ++i) {
    // With exceptions switched off, a cut or empty text gives a value that is not an object, so
    // the check fails without looking up the key.
    auto j = nlohmann::json::parse(ReadFile(file()), nullptr, false);
    ASSERT_TRUE(j.is_object() && j["LevelPlay"].is_number_integer()) << "read " << i;
  }
  // Returns only after all the saves, so the second game meets a settled file.
  ASSERT_EQ(::read(ready[0], &c, 1), 1);
  Log::Clear();
  {
    Settings second(dir, 0.2);
    EXPECT_EQ(second.GetInt("LevelPlay", 1), 499) << "it still reads the first game's values";
    EXPECT_FALSE(second.writable());
    second.SetInt("LevelPlay", 7);
    EXPECT_FALSE(second.Save());
    // Starting without the folder and failing to save are told in one line, not two.
    EXPECT_EQ(LinesMentioning("read-only"), 1);
  }
  ASSERT_EQ(::write(go[1], "x", 1), 1);
  int status = 0;
  ::waitpid(first, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << "every save of the first game worked";

  // Once the first game is gone the folder is free again.
  Settings next(dir, 0.2);
  // Still 499: the 7 set by the second game stayed in its memory.
  EXPECT_EQ(next.GetInt("LevelPlay", 1), 499);
  EXPECT_TRUE(next.writable());
  next.SetInt("LevelPlay", 8);
  EXPECT_TRUE(next.Save());
}

/// Two games started on one folder at the same moment, both saving as fast as they
/// can: one owns the store; no save of the owner fails and no read sees a bad file.
TEST_F(SettingsDamageTest, TwoGamesSavingAtOnceNeverLeaveABadFile) {
  // Written before the forks, so the reads below find a whole file from the start.
  WriteFile(file(), "{\"LevelPlay\": 1}");
  pid_t kids[2];
  for (int k = 0; k < 2; ++k) {
    kids[k] = ::fork();
    if (kids[k] == 0) {
      Settings s(dir, 0.05);
      int failed = 0;
      for (int i = 0; i < 300; ++i) {
        s.SetInt("LevelPlay", 1000 * (k + 1) + i);
        // Only the owner's failures count; a game running read-only is not even asked to save.
        failed += s.writable() && !s.Save();
      }
      // The exit code carries the result: 0 for an owner whose saves all worked, 1 for an owner
      // with a failed save, 4 for a game that ran without the folder.
      _exit(failed ? 1 : (s.writable() ? 0 : 4));
    }
  }
  int bad = 0;
  for (int i = 0; i < 400; ++i) {
    auto j = nlohmann::json::parse(ReadFile(file()), nullptr, false);
    // Bad reads are only counted here, so the test still goes on to wait for both children.
    bad += !(j.is_object() && j["LevelPlay"].is_number_integer());
  }
  int owners = 0;
  for (pid_t k : kids) {
    int status = 0;
    ::waitpid(k, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_NE(WEXITSTATUS(status), 1) << "a save of the owner failed";
    owners += WEXITSTATUS(status) == 0;
  }
  EXPECT_EQ(bad, 0);
  // Not exactly one: if the first game finishes while the other is still waiting, the second
  // becomes an owner too.
  EXPECT_GE(owners, 1);
  int tmp = 0;
  // Neither game may leave a temporary file behind once both have ended.
  for (auto& e : fs::directory_iterator(dir))
    tmp += e.path().filename().string().find(".tmp") != std::string::npos;
  EXPECT_EQ(tmp, 0);
}

}  // namespace
}  // namespace arena
