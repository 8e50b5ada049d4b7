#include "ads/RewardOperations.h"

#include <vector>

namespace arena {
namespace {

std::vector<RewardOperation>& Operations() {
  static std::vector<RewardOperation> table;
  return table;
}

}  // namespace

void RegisterRewardOperation(const RewardOperation& op) {
  if (!FindRewardOperation(op.className, op.operation, op.takesString)) Operations().push_back(op);
}

const RewardOperation* FindRewardOperation(std::string_view className, std::string_view operation,
                                           bool withString) {
  for (const auto& op : Operations())
    if (op.className == className && op.operation == operation && op.takesString == withString)
      return &op;
  return nullptr;
}

}  // namespace arena
