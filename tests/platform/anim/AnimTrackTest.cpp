#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "platform/anim/AnimatorController.h"

namespace arena {
namespace {

/// The plain definition: the first key later than `time`, linear from the one before it.
void Reference(const AnimTrack& track, float time, float out[2]) {
  const auto& keys = track.keys;
  auto next = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const AnimKey& k) { return t < k.time; });
  const AnimKey* held = next == keys.begin() ? &keys.front()
                        : next == keys.end() ? &keys.back()
                                             : nullptr;
  if (held) {
    out[0] = held->value[0];
    out[1] = held->value[1];
    return;
  }
  const AnimKey& a = *(next - 1);
  const AnimKey& b = *next;
  const float f = (time - a.time) / (b.time - a.time);
  out[0] = a.value[0] + (b.value[0] - a.value[0]) * f;
  out[1] = a.value[1] + (b.value[1] - a.value[1]) * f;
}

TEST(AnimTrackTest, ASampleFromAnyHintIsBitForBitTheSearchedOne) {
  // Two keys at one time (a jump), times before, on and after keys, and past the end.
  AnimTrack track;
  track.keys = {{0.f, {-0.45f, -0.25f}},
                {0.12f, {-0.15f, -1.35f}},
                {0.2f, {-0.15f, -1.35f}},
                {0.2f, {0.3f, 0.1f}},
                {0.35f, {-0.45f, -0.25f}}};
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float times[] = {-1.f, 0.f, 0.01f, 0.12f, 0.1999f, 0.2f, 0.21f, 0.35f, 0.5f, nan};
  for (const float time : times) {
    float want[2];
    Reference(track, time, want);
    for (uint32_t hint = 0; hint <= track.keys.size() + 2; ++hint) {
      SCOPED_TRACE(testing::Message() << "time " << time << ", hint " << hint);
      uint32_t h = hint;
      float got[2];
      track.Sample(time, got, h);
      EXPECT_EQ(std::memcmp(got, want, sizeof got), 0) << got[0] << " " << got[1];
      // The hint left behind is the searched key, so the next frame starts right.
      uint32_t again = h;
      track.Sample(time, got, again);
      EXPECT_EQ(again, h);
      EXPECT_EQ(std::memcmp(got, want, sizeof got), 0);
    }
  }
  // A clip played forward frame by frame, one hint carried along, as the system plays it.
  uint32_t carried = 0;
  for (int frame = 0; frame <= 30; ++frame) {
    const float time = static_cast<float>(frame) / 60.f;
    float want[2], got[2];
    Reference(track, time, want);
    track.Sample(time, got, carried);
    EXPECT_EQ(std::memcmp(got, want, sizeof got), 0) << "frame " << frame;
  }
}

}  // namespace
}  // namespace arena
