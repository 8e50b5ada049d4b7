// The board's per-frame cache: the three highest entries and the roster they were
// read from.
//
// The board ranks its entries (the player first, then the bots in child order) as a
// stable ascending sort by score would: the last three, so on a tie the entry that
// stands later wins. Offering every entry once gives those rows in one pass, and
// while the roster stays the same a risen score needs only that entry offered again.
#pragma once

#include <vector>

namespace arena {

class Transform;

class BoardTop {
 public:
  /// One entry: its place in the entry list (0 the player, then the bots by position
  /// plus one; -1 none) and its score.
  struct Entry {
    int order = -1;
    int score = 0;
  };

  /// Empties the three rows.
  void Clear();
  /// Offers an entry that is not on the board yet.
  void Offer(Entry e);
  /// An entry whose score rose (never fell): it leaves its row, if it has one, and is
  /// offered again. A risen score can only move that entry up, so the rows stay those
  /// of a full pass.
  void Rise(Entry e);
  /// Row 0 is the highest; an empty row has order -1.
  const Entry& Row(int row) const { return rows_[row]; }

  /// Remembers the children the rows were read from.
  void RememberRoster(const std::vector<Transform*>& children);
  /// True if these are the same children, in the same order, as remembered.
  bool SameRoster(const std::vector<Transform*>& children) const;
  std::size_t RosterSize() const { return roster_.size(); }

 private:
  Entry rows_[3];
  std::vector<Transform*> roster_;
};

}  // namespace arena
