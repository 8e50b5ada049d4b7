// The channel panel in the real window under a virtual display: the desktop host's channel
// answer arrives in a window too, and on huawei the age panel shades the menu.
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace arena {
namespace {

namespace fs = std::filesystem;

struct Shot {
  bool ok = false;
  SDL_Color at(int x, int y) const {
    SDL_Color c{};
    if (!surface) return c;
    Uint32 px = 0;
    const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
    std::memcpy(&px, row + x * surface->format->BytesPerPixel, surface->format->BytesPerPixel);
    SDL_GetRGB(px, surface->format, &c.r, &c.g, &c.b);
    return c;
  }
  /// Mean brightness of a band of rows, 0..255.
  double Brightness(int y0, int y1) const {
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

void Window(const std::string& channel, Shot& shot) {
  fs::path dir = fs::temp_directory_path() /
                 ("arena-window-ads-" + std::to_string(::getpid()) + "-" + channel);
  fs::remove_all(dir);
  fs::create_directories(dir);
  fs::path png = dir / "shot.png";
  std::string cmd =
      "env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy xvfb-run -a -s '-screen 0 1280x720x24' " +
      std::string(ARENA_BINARY) + " --frames 30 --channel " + channel + " --data-dir " +
      dir.string() + " --screenshot " + png.string() + " >" + (dir / "log.txt").string() + " 2>&1";
  int status = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;
  shot.surface = IMG_Load(png.string().c_str());
  ASSERT_NE(shot.surface, nullptr);
  ASSERT_EQ(shot.surface->w, 1280);
  shot.ok = true;
}

TEST(WindowAds, HuaweiShowsTheAgePanelOverTheMenu) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "no xvfb-run";
  Shot oppo, huawei;
  Window("oppo", oppo);
  Window("huawei", huawei);
  ASSERT_TRUE(oppo.ok && huawei.ok);
  EXPECT_LT(huawei.Brightness(100, 700), oppo.Brightness(100, 700) * 0.8)
      << "the age panel shades the menu";
}

}  // namespace
}  // namespace arena
