// The menu tells the player, once a launch, when nothing is being saved.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "GameOnFolder.h"

namespace arena {
namespace {

class SaveNoticeTest : public GameOnFolder {
 protected:
  // Every launch runs two frames, so the notice has had time to appear before the first check.
  SaveNoticeTest() : GameOnFolder("arena-notice-", 1, "frames 2") {}
  bool Shown() { return Value("txtNotice.GameObject.active") == true; }
  std::string Said() { return Value("txtNotice.Text.text").get<std::string>(); }
};

TEST_F(SaveNoticeTest, EachWayOfNotSavingIsToldOnTheMenuOnce) {
  struct Case {
    const char* name;
    std::function<int(const std::filesystem::path&)> make;  // returns a descriptor to close
    const char* said;
  };
  const Case cases[] = {
      {"a FIFO for the file",
       [](const std::filesystem::path& d) { return ::mkfifo((d / "settings.json").c_str(), 0600); },
       "Progress can't be saved: the settings file is not a file"},
      {"a second game on the folder",
       [](const std::filesystem::path& d) {
         // flock ties the lock to this open file, so a second open in the same process conflicts
         // with it just as another game would. Returning the descriptor keeps the lock held until
         // the case closes it.
         const int fd = ::open((d / "settings.lock").c_str(), O_RDWR | O_CREAT, 0600);
         ::flock(fd, LOCK_EX);  // what the other game holds
         return fd;
       },
       "Progress can't be saved: another game is running on the same data folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The runner works on the scene, so it goes first. Both go before the folder is emptied, so no
    // game from the last case is still using it.
    runner.reset();
    scene.reset();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // The obstacle has to be in place before the launch, which is when the game meets it.
    const int held = c.make(dir);
    Launch();
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Said(), c.said);
    Run("frames 600");  // ten seconds of menu
    EXPECT_FALSE(Shown()) << "a few seconds, then it goes";
    Run("click btPlayGame\nframes 60");
    Run("click MainMenu\nframes 60");
    EXPECT_FALSE(Shown()) << "once a launch";
    // mkfifo returns 0 when it succeeds, so the FIFO case has nothing to close.
    if (held > 0) ::close(held);
  }
}

TEST_F(SaveNoticeTest, AFolderThatSavesSaysNothing) {
  Launch();
  EXPECT_FALSE(Shown());
  Run("frames 60");
  EXPECT_FALSE(Shown());
}

}  // namespace
}  // namespace arena
