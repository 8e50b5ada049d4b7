#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

#include "platform/core/ChildRemoval.h"

namespace arena {
namespace {

// The plain removal walk: every child is looked for among those that go.
std::vector<int*> PlainWalk(std::vector<int*> children, const std::vector<int*>& going) {
  std::erase_if(children,
                [&](int* c) { return std::find(going.begin(), going.end(), c) != going.end(); });
  return children;
}

// Children are addresses in one block, as a crowd's objects would be; some go, some
// that go are not children at all (passed over), and a child listed twice goes twice.
TEST(ChildRemovalTest, ErasesWhatThePlainWalkErases) {
  std::mt19937 random(26);
  std::vector<int> block(20000);
  int parent = 0;
  ChildRemoval removal;
  for (int size : {0, 1, 2, 9, 100, 3000}) {
    for (int round = 0; round < 20; ++round) {
      std::vector<int*> children;
      for (int i = 0; i < size; ++i) children.push_back(&block[random() % block.size()]);
      if (size > 2) children.push_back(children[1]);
      std::vector<int*> going;
      const int goes = size == 0 ? 3 : static_cast<int>(random() % (size + 1));
      for (int i = 0; i < goes; ++i)
        going.push_back(size > 0 && random() % 4 ? children[random() % children.size()]
                                                 : &block[random() % block.size()]);
      std::vector<std::pair<int*, int*>> pairs;
      for (int* g : going) pairs.emplace_back(&parent, g);
      std::sort(pairs.begin(), pairs.end());
      pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());

      auto fast = children;
      removal.Erase(fast, pairs.begin(), pairs.end());
      EXPECT_EQ(fast, PlainWalk(children, going)) << size << " children, " << goes << " go";
    }
  }
}

TEST(ChildRemovalTest, MarkedAddressesAreAlwaysMaybeAndClearForgetsThem) {
  std::vector<int> block(500);
  ChildRemoval removal;
  removal.Clear();
  for (int& x : block) removal.Mark(&x);
  for (int& x : block) EXPECT_TRUE(removal.MayHold(&x));
  removal.Clear();
  int misses = 0;
  for (int& x : block) misses += removal.MayHold(&x) ? 0 : 1;
  EXPECT_EQ(misses, 500);
}

}  // namespace
}  // namespace arena
