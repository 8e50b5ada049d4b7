// The window shapes the layout checks go through: desktop windows from the smallest to 4K,
// 4:3 to 21:9, and phones held either way.
#pragma once

namespace arena::test {

struct Size {
  int w, h;
};
inline constexpr Size kWindowShapes[] = {
    {640, 360},   {800, 600},   {960, 720},   {1024, 768},  {1280, 720},  {1366, 768},
    {1280, 1024}, {1920, 1080}, {2340, 1080}, {2560, 1080}, {3440, 1440}, {3840, 1646},
    {3840, 2160}, {900, 1600},  {600, 900},   {1080, 2340}, {720, 1280}};

}  // namespace arena::test
