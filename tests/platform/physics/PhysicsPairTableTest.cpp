// The touching-pair table behind the contact tracker: a flat hash table whose erase
// shifts entries back, checked against std::map over long random runs of begins and ends.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <tuple>

#include "platform/physics/PairTable.h"

namespace arena {
namespace {

TEST(PhysicsPairTableTest, MatchesAnOrderedMapThroughRandomBeginsAndEnds) {
  // Few objects, so pairs come back often; the crowd size sweeps growth and wrap-around.
  for (int objects : {3, 12, 60}) {
    SCOPED_TRACE(objects);
    std::vector<int> owners(static_cast<std::size_t>(objects));
    std::mt19937 random(static_cast<unsigned>(objects));
    auto pick = [&] {
      return &owners[std::uniform_int_distribution<std::size_t>(0, owners.size() - 1)(random)];
    };
    PairTable table;
    std::map<std::tuple<int, const void*, const void*>, int> expected;
    for (int op = 0; op < 20000; ++op) {
      const PairTable::Key key{static_cast<int>(random() % 2), pick(), pick()};
      const auto ref = std::make_tuple(key.kind, key.a, key.b);
      if (random() % 2 == 0) {
        ++table[key];
        ++expected[ref];
      } else if (int* count = table.Find(key)) {
        ASSERT_TRUE(expected.count(ref));
        if (--*count == 0) table.Erase(key);
        if (--expected[ref] == 0) expected.erase(ref);
      } else {
        ASSERT_FALSE(expected.count(ref)) << "lost a pair at op " << op;
        table.Erase(key);  // erasing a pair that is not there changes nothing
      }
      ASSERT_EQ(table.size(), expected.size()) << "op " << op;
    }
    for (const auto& [ref, count] : expected) {
      int* found = table.Find({std::get<0>(ref), std::get<1>(ref), std::get<2>(ref)});
      ASSERT_NE(found, nullptr);
      EXPECT_EQ(*found, count);
    }
  }
}

}  // namespace
}  // namespace arena
