/*
 * Checks FormatFloat against a slow reference that tries rising precisions until the text reads
 * back as the same float. Fixed examples pin the spelling of negative zero, NaN and infinity, then
 * a shuffled mix of fractions, random bit patterns and extreme values is compared with the
 * reference.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "platform/core/FloatText.h"

namespace arena {
namespace {

std::string Reference(float value) {
  char buf[32];
  // Nine significant digits are enough to tell any two floats apart, so the loop ends with a text
  // that reads back. For 1/3 it stops at eight, with 0.33333334.
  for (int precision = 1; precision <= 9; ++precision) {
    std::snprintf(buf, sizeof buf, "%.*g", precision, static_cast<double>(value));
    if (std::strtof(buf, nullptr) == value) break;
  }
  return buf;
}

TEST(FloatText, EveryFloatReadsBackWithItsShortestTextHoweverOftenAndInWhateverOrder) {
  EXPECT_EQ(FormatFloat(0.9f), "0.9");
  EXPECT_EQ(FormatFloat(88.f / 100.f), "0.88");
  EXPECT_EQ(FormatFloat(-0.f), "-0");
  EXPECT_EQ(FormatFloat(0.f), "0");
  EXPECT_EQ(FormatFloat(1.f / 3.f), "0.33333334");
  EXPECT_EQ(FormatFloat(std::numeric_limits<float>::quiet_NaN()), "NaN");
  EXPECT_EQ(FormatFloat(-std::numeric_limits<float>::infinity()), "-Infinity");
  // Health shares and random bits, each asked several times in shuffled order, so texts
  // kept from earlier calls are met, replaced and met again.
  std::vector<float> values;
  for (int max = 1; max <= 120; max += 7)
    for (int h = 0; h <= max; ++h)
      values.push_back(static_cast<float>(h) / static_cast<float>(max));
  std::mt19937 rng(29);
  for (int i = 0; i < 500; ++i) {
    const uint32_t bits = rng();
    float f;
    std::memcpy(&f, &bits, sizeof f);
    // Random bits can also form NaN or infinity, which printf spells differently from FormatFloat.
    if (std::isfinite(f)) values.push_back(f);
  }
  values.push_back(std::numeric_limits<float>::denorm_min());
  values.push_back(std::numeric_limits<float>::max());
  // Taken before the loop appends, so exactly three more copies of the list are added.
  const size_t distinct = values.size();
  for (int again = 0; again < 3; ++again)
    for (size_t i = 0; i < distinct; ++i) values.push_back(values[i]);
  std::shuffle(values.begin(), values.end(), rng);
  for (const float v : values) ASSERT_EQ(FormatFloat(v), Reference(v)) << v;
}

}  // namespace
}  // namespace arena
