#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "match/BotArrows.h"

namespace arena {
namespace {

TEST(BotArrowsRange, TheQuickRangeTestAnswersAsHypotDoesRightAtTheEdge) {
  // Points on and a few float steps either side of the circle, in every direction, far
  // in and far out; ranges of the tuning's size, tiny, zero, negative and odd.
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float ranges[] = {12.f, 0.3f, 1e-20f, 0.f, -1.f, inf, nan, 3e38f};
  for (const float range : ranges) {
    for (int a = 0; a < 360; a += 7) {
      const float r = std::isfinite(range) ? range : 5.f;
      float dx = r * std::cos(static_cast<float>(a) * 0.0174533f);
      float dy = r * std::sin(static_cast<float>(a) * 0.0174533f);
      for (int step = -4; step <= 4; ++step) {
        float x = dx, y = dy;
        for (int i = 0; i < std::abs(step); ++i) {
          x = std::nextafter(x, step > 0 ? inf : 0.f);
          y = std::nextafter(y, step > 0 ? inf : 0.f);
        }
        for (const float k : {1.f, 0.5f, 2.f}) {
          const float px = x * k, py = y * k;
          ASSERT_EQ(BotArrows::Beyond(px, py, range), std::hypot(px, py) > range)
              << "range " << range << " at " << px << ", " << py;
        }
      }
    }
    for (const float odd : {inf, -inf, nan, 0.f, -0.f, 3e38f})
      ASSERT_EQ(BotArrows::Beyond(odd, 1.f, range), std::hypot(odd, 1.f) > range) << odd;
  }
}

}  // namespace
}  // namespace arena
