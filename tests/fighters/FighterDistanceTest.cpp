/*
 * Checks that the fighters' quick range tests give the same yes or no as comparing Vec3::Distance
 * with the range. It walks points around the edge of each range, nudged by single float steps,
 * where a shortcut would first round differently, then tries infinite, NaN and huge positions.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "fighters/FighterRules.h"

namespace arena {
namespace {

TEST(FighterDistance, TheQuickTestsAnswerAsTheRootDoesRightAtTheRange) {
  // Points on and a few float steps either side of the sphere, with and without depth (a
  // bot's destinations lie at depth -1), for the bots' ranges and odd ones.
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Vec3 from{2.5f, -3.25f, 0};
  for (const float r : {1.f, 6.f, 0.01f, 0.f, -1.f, inf, nan}) {
    // Zero, negative, infinite and NaN ranges have no usable sphere, so their points are laid out
    // at 2 units instead.
    const float reach = std::isfinite(r) && r > 0 ? r : 2.f;
    for (int a = 0; a < 360; a += 11) {
      const float c = std::cos(static_cast<float>(a) * 0.0174533f);
      const float s = std::sin(static_cast<float>(a) * 0.0174533f);
      for (const float depth : {0.f, -1.f}) {
        // The circle's radius at that depth: for 6 at depth -1 it is the root of 35, about 5.92.
        // For 0.01 the difference is negative, so it is held at 0 and the point lies straight
        // along the depth axis.
        const float flat = std::sqrt(std::fmax(reach * reach - depth * depth, 0.f));
        for (int step = -3; step <= 3; ++step) {
          Vec3 to{from.x + flat * c, from.y + flat * s, depth};
          for (int i = 0; i < std::abs(step); ++i) {
            to.x = std::nextafter(to.x, step > 0 ? inf : -inf);
            to.y = std::nextafter(to.y, step > 0 ? inf : -inf);
          }
          const float d = Vec3::Distance(from, to);
          ASSERT_EQ(fighter::DistanceAtMost(from, to, r), d <= r) << r << " " << d;
          ASSERT_EQ(fighter::DistanceAtLeast(to, from, r), Vec3::Distance(to, from) >= r)
              << r << " " << d;
        }
      }
    }
    // NaN makes both comparisons false, the squares of 3e38 pass the float range, and the point
    // itself gives distance zero.
    for (const Vec3 odd : {Vec3{nan, 0, 0}, Vec3{inf, 0, 0}, Vec3{3e38f, 3e38f, 0}, from}) {
      ASSERT_EQ(fighter::DistanceAtMost(from, odd, r), Vec3::Distance(from, odd) <= r);
      ASSERT_EQ(fighter::DistanceAtLeast(odd, from, r), Vec3::Distance(odd, from) >= r);
    }
  }
}

}  // namespace
}  // namespace arena
