#pragma once
#include "platform/core/Component.h"

namespace arena {

/// Tags an object with a value of some type (kept for scene tools; no rule reads it).
template <class T>
class PoolType : public Component {
 public:
  static constexpr std::string_view kTypeName = "PoolType";
  std::string_view TypeName() const override { return kTypeName; }
  T Type{};
};

}  // namespace arena
