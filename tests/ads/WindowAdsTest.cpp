// The channel panel in the real window under a virtual display: the desktop host's channel
// answer arrives in a window too, and on huawei the age panel shades the menu.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../app/VirtualDisplay.h"
#include "TempFolder.h"
#include "platform/core/Sdl.h"

namespace arena {
namespace {

namespace fs = std::filesystem;

// Owns its surface and frees it once, in the destructor. Pass it by reference, as Window does: a
// copy would free the same surface again.
struct Shot {
  bool ok = false;
  SDL_Color at(int x, int y) const {
    SDL_Color c{};
    // Without a picture the colour stays all zero, which is black.
    if (!surface) return c;
    Uint32 px = 0;
    const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
    // The size of a pixel depends on the picture's format, so just that many bytes are copied into
    // the zeroed px. SDL_GetRGB then splits them by the same format.
    std::memcpy(&px, row + x * surface->format->BytesPerPixel, surface->format->BytesPerPixel);
    SDL_GetRGB(px, surface->format, &c.r, &c.g, &c.b);
    return c;
  }
  /// Mean brightness of a band of rows, 0..255.
  double Brightness(int y0, int y1) const {
    // Needs a loaded surface. Every seventh pixel both ways is enough for a mean: rows 100 to 700
    // of a 1280-wide picture give 86 by 183 samples. An empty band gives 0.
    double sum = 0;
    int n = 0;
    for (int y = y0; y < y1; y += 7)
      for (int x = 0; x < surface->w; x += 7) {
        SDL_Color c = at(x, y);
        sum += (c.r + c.g + c.b) / 3.0;
        ++n;
      }
    return n ? sum / n : 0;
  }
  SDL_Surface* surface = nullptr;
  ~Shot() {
    if (surface) SDL_FreeSurface(surface);
  }
};

/// A fresh data folder per run; `log` gets the run's whole log.
void Window(const std::string& channel, Shot& shot, const std::string& consent = "agreed",
            const std::string& tag = "", std::string* log = nullptr) {
  // The tag keeps the folders of two runs on the same channel apart.
  const TempFolder folder("window-ads-" + channel + tag);
  const fs::path& dir = folder.path;
  fs::path png = dir / "shot.png";
  // An empty consent leaves the option out, so the game has to ask. What the process prints goes
  // to log.txt; the log handed back is the game's own arena.log.
  std::string cmd = VirtualDisplayCommand() + std::string(ARENA_BINARY) +
                    " --frames 30 --channel " + channel + " --data-dir " + dir.string() +
                    (consent.empty() ? "" : " --consent " + consent) + " --screenshot " +
                    png.string() + " >" + (dir / "log.txt").string() + " 2>&1";
  int status = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;
  shot.surface = IMG_Load(png.string().c_str());
  ASSERT_NE(shot.surface, nullptr);
  EXPECT_EQ(shot.surface->w, 1280);
  // Reached only when the fatal checks above passed. They end this function but not the calling
  // test, so callers check ok before they use the surface.
  shot.ok = true;
  std::ifstream in(dir / "arena.log");
  if (log) *log = std::string(std::istreambuf_iterator<char>(in), {});
}

/// The host calls a run's log shows, in order.
std::vector<std::string> HostCalls(const std::string& log) {
  // Each call runs from "host call " to the end of its line. On a last line without a newline the
  // length is larger than the rest, and substr stops at the end.
  std::vector<std::string> calls;
  for (size_t at = log.find("host call "); at != std::string::npos;
       at = log.find("host call ", at + 1))
    calls.push_back(log.substr(at, log.find('\n', at) - at));
  return calls;
}

TEST(WindowAds, HuaweiShowsTheAgePanelOverTheMenu) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "no xvfb-run";
  Shot oppo, huawei;
  Window("oppo", oppo);
  Window("huawei", huawei);
  ASSERT_TRUE(oppo.ok && huawei.ok);
  // The two runs differ only in the channel. If the oppo menu has a mean of 100, the huawei one
  // must stay below 80.
  EXPECT_LT(huawei.Brightness(100, 700), oppo.Brightness(100, 700) * 0.8)
      << "the age panel shades the menu";
}

TEST(WindowAds, AFreshWindowAsksForConsentAndCallsNothingBeforeIt) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "no xvfb-run";
  Shot asked, agreed;
  std::string askedLog, agreedLog;
  Window("oppo", asked, "", "-fresh", &askedLog);
  Window("oppo", agreed, "agreed", "-agreed", &agreedLog);
  ASSERT_TRUE(asked.ok && agreed.ok);
  // The bridge's naming call is the only one allowed before an answer; any second call fails the
  // comparison.
  EXPECT_EQ(HostCalls(askedLog), std::vector<std::string>{"host call GetName AdMander"})
      << askedLog;
  EXPECT_NE(askedLog.find("Asking for consent"), std::string::npos);
  EXPECT_LT(asked.Brightness(100, 700), agreed.Brightness(100, 700) * 0.8)
      << "the dialog shades the menu";
  const auto calls = HostCalls(agreedLog);
  EXPECT_GT(calls.size(), 1u);
  EXPECT_NE(std::find(calls.begin(), calls.end(), "host call ChangePlatform"), calls.end())
      << "--consent agreed starts as before";
}

}  // namespace
}  // namespace arena
