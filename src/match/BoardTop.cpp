#include "match/BoardTop.h"

#include <cstring>

namespace arena {
namespace {
/// Ranks a above b: higher score, or the same score standing later in the list.
bool Above(const BoardTop::Entry& a, const BoardTop::Entry& b) {
  return b.order < 0 || a.score > b.score || (a.score == b.score && a.order > b.order);
}
}  // namespace

void BoardTop::Clear() {
  for (auto& e : rows_) e = {};
}

void BoardTop::Offer(Entry e) {
  for (int row = 0; row < 3; ++row) {
    if (!Above(e, rows_[row])) continue;
    for (int k = 2; k > row; --k) rows_[k] = rows_[k - 1];
    rows_[row] = e;
    return;
  }
}

void BoardTop::Rise(Entry e) {
  for (int row = 0; row < 3; ++row) {
    if (rows_[row].order != e.order) continue;
    for (int k = row; k < 2; ++k) rows_[k] = rows_[k + 1];
    rows_[2] = {};
    break;
  }
  Offer(e);
}

void BoardTop::RememberRoster(const std::vector<Transform*>& children) {
  roster_.assign(children.begin(), children.end());
}

bool BoardTop::SameRoster(const std::vector<Transform*>& children) const {
  // Within one frame nothing is freed, so the same addresses are the same bots; a
  // crowd's roster is compared in one sweep of memory.
  return children.size() == roster_.size() &&
         (children.empty() ||
          std::memcmp(children.data(), roster_.data(), children.size() * sizeof(Transform*)) == 0);
}

}  // namespace arena
