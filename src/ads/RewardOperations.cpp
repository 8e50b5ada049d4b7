#include "ads/RewardOperations.h"

#include "menu/MenuControl.h"

namespace arena {
namespace {

const RewardOperation kOperations[] = {
    {"MenuControl", "GetRandomSprite", false,
     [](Component& c, std::string_view) { static_cast<MenuControl&>(c).GetRandomSprite(); }},
};

}  // namespace

const RewardOperation* FindRewardOperation(std::string_view className, std::string_view operation,
                                           bool withString) {
  for (const auto& op : kOperations)
    if (op.className == className && op.operation == operation && op.takesString == withString)
      return &op;
  return nullptr;
}

}  // namespace arena
