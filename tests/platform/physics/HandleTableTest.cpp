#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <vector>

#include "platform/physics/HandleTable.h"

namespace arena {
namespace {

// A match lays and eats food for hours while its walls, made first, and fighters that
// join now and then stay: the table must keep finding every record and not grow with
// the number of handles ever made.
TEST(HandleTable, LongChurnBesideOldSurvivorsStaysSmallAndFindsEveryRecord) {
  HandleTable<int> table;
  table.Make(1) = -1;  // a wall
  table.Make(2) = -2;
  std::deque<std::uint32_t> alive;
  std::vector<std::uint32_t> fighters;  // moved aside in different batches
  std::uint32_t next = 3;
  for (int i = 0; i < 200000; ++i) {
    table.Make(next) = static_cast<int>(next);
    if (i % 9000 == 0) {
      fighters.push_back(next++);
      continue;
    }
    alive.push_back(next++);
    if (alive.size() > 120) {  // eaten in the order laid, a few out of turn
      const std::size_t pick = (i % 7 == 0) ? alive.size() / 2 : 0;
      table.Erase(alive[pick]);
      alive.erase(alive.begin() + static_cast<std::ptrdiff_t>(pick));
    }
    if (i == 100000) table.Erase(2);  // an old survivor goes after all
    if (i == 150000) {                // and a fighter from the middle
      table.Erase(fighters[3]);
      table.Erase(fighters[3]);  // twice: the second is ignored
      fighters.erase(fighters.begin() + 3);
    }
  }
  EXPECT_LT(table.slots(), 2000u);
  EXPECT_EQ(table.size(), alive.size() + fighters.size() + 1);
  ASSERT_NE(table.Find(1), nullptr);
  EXPECT_EQ(*table.Find(1), -1);
  EXPECT_EQ(table.Find(2), nullptr);
  for (std::uint32_t id : fighters) {
    ASSERT_NE(table.Find(id), nullptr) << id;
    EXPECT_EQ(*table.Find(id), static_cast<int>(id));
    EXPECT_EQ(table.Find(id + 1), nullptr) << id + 1;  // the food laid just after, long eaten
  }
  for (std::uint32_t id : alive) {
    ASSERT_NE(table.Find(id), nullptr) << id;
    EXPECT_EQ(*table.Find(id), static_cast<int>(id));
  }
  EXPECT_EQ(table.Find(0), nullptr);
  EXPECT_EQ(table.Find(next), nullptr);
  EXPECT_EQ(table.Find(alive.front() - 1), nullptr);  // eaten long ago
  table.Erase(1);
  EXPECT_EQ(table.Find(1), nullptr);
  EXPECT_EQ(table.size(), alive.size() + fighters.size());
}

}  // namespace
}  // namespace arena
