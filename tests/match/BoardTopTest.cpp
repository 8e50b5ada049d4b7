#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "match/BoardTop.h"

namespace arena {
namespace {

using Entry = BoardTop::Entry;

// The board as the plain sort gives it: the entries sorted ascending and stably by
// score, the last three from the top down.
std::vector<Entry> SortedTop(const std::vector<int>& scores) {
  std::vector<Entry> all;
  for (int i = 0; i < static_cast<int>(scores.size()); ++i) all.push_back({i, scores[i]});
  std::stable_sort(all.begin(), all.end(),
                   [](const Entry& a, const Entry& b) { return a.score < b.score; });
  std::vector<Entry> top(3);
  for (int row = 0; row < 3 && row < static_cast<int>(all.size()); ++row)
    top[row] = all[all.size() - 1 - static_cast<std::size_t>(row)];
  return top;
}

void ExpectRows(const BoardTop& board, const std::vector<int>& scores, const char* what) {
  const auto want = SortedTop(scores);
  for (int row = 0; row < 3; ++row) {
    EXPECT_EQ(board.Row(row).order, want[row].order) << what << " row " << row;
    EXPECT_EQ(board.Row(row).score, want[row].score) << what << " row " << row;
  }
}

BoardTop OfferAll(const std::vector<int>& scores) {
  BoardTop board;
  for (int i = 0; i < static_cast<int>(scores.size()); ++i) board.Offer({i, scores[i]});
  return board;
}

TEST(BoardTopTest, OneOfferEachMatchesTheSortOnTheEdgeCases) {
  const std::vector<std::vector<int>> cases = {
      {},                           // nobody
      {5},                          // the player alone
      {3, 3},                       // a tie: the later stands higher
      {0, 0, 0, 0, 0, 0, 0, 0, 0},  // nine entries all tied at the start of a match
      {9, 8, 7, 6, 5, 4, 3, 2, 1},  // the player leads
      {1, 2, 3, 4, 5, 6, 7, 8, 9},  // the last bot leads
      {4, 9, 4, 9, 4, 9, 1, 9, 0},  // ties above and below the cut
      {-2, -5, -1},                 // scores below zero
  };
  for (const auto& scores : cases) ExpectRows(OfferAll(scores), scores, "offer");
}

// The match's nine entries and a crowd's: scores that rise one at a time, as
// ChangeScore reports them, keep the rows of a full sort after every rise.
TEST(BoardTopTest, RisesKeepTheRowsOfAFullSort) {
  std::mt19937 random(26);
  for (int size : {1, 2, 3, 4, 9, 40}) {
    for (int round = 0; round < 50; ++round) {
      std::vector<int> scores(static_cast<std::size_t>(size));
      for (auto& s : scores) s = static_cast<int>(random() % 6);
      BoardTop board = OfferAll(scores);
      for (int step = 0; step < 60; ++step) {
        const auto who = static_cast<std::size_t>(random() % scores.size());
        scores[who] += 1 + static_cast<int>(random() % 3);
        board.Rise({static_cast<int>(who), scores[who]});
        ExpectRows(board, scores, "rise");
        if (HasFailure()) return;
      }
    }
  }
}

TEST(BoardTopTest, ClearEmptiesTheRows) {
  BoardTop board = OfferAll({1, 2, 3});
  board.Clear();
  for (int row = 0; row < 3; ++row) EXPECT_EQ(board.Row(row).order, -1);
}

TEST(BoardTopTest, TheRosterIsTheSameOnlyForTheSameChildrenInOrder) {
  Transform* a = reinterpret_cast<Transform*>(std::uintptr_t{0x1000});
  Transform* b = reinterpret_cast<Transform*>(std::uintptr_t{0x2000});
  BoardTop board;
  EXPECT_TRUE(board.SameRoster({}));
  board.RememberRoster({a, b});
  EXPECT_TRUE(board.SameRoster({a, b}));
  EXPECT_FALSE(board.SameRoster({b, a}));
  EXPECT_FALSE(board.SameRoster({a}));
  EXPECT_FALSE(board.SameRoster({a, b, a}));
  EXPECT_EQ(board.RosterSize(), 2u);
}

}  // namespace
}  // namespace arena
