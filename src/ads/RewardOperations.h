#pragma once
// The operations a watched reward video may run, by (component class, operation name).
// A reward callback runs nothing outside this table. The folders above the bridge register
// their operations when they wake up, so the bridge names none of their classes.
#include <string_view>

namespace arena {

class Component;

struct RewardOperation {
  std::string_view className;
  std::string_view operation;
  /// The operation of that name taking one string; false when there is none.
  bool takesString;
  void (*run)(Component& target, std::string_view param);
};

/// Adds an operation to the table; one already there under the same (class, operation,
/// with or without a string) stays as it was. The names must outlive the program.
void RegisterRewardOperation(const RewardOperation& op);

/// The entry for (class, operation, with or without a string), or null.
const RewardOperation* FindRewardOperation(std::string_view className, std::string_view operation,
                                           bool withString);

}  // namespace arena
