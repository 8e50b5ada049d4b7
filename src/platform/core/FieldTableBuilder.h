#pragma once
// Filling a component's field table, and the conversions between its field types and JSON:
// included by the sources that define a component's Fields() or read values through them.
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Fields.h"
#include "platform/core/Math.h"

namespace arena {

class GameObject;
class Transform;
struct Prefab;
struct Sprite;
struct AudioClip;

namespace fields {

// Reading: every field type the game uses turns into plain JSON.
inline nlohmann::json ToJson(bool v) { return v; }
template <class T>
requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) nlohmann::json ToJson(T v) {
  if constexpr (std::is_floating_point_v<T>) {
    if (!std::isfinite(v)) return nullptr;
  }
  return v;
}
template <class T>
requires std::is_enum_v<T> nlohmann::json ToJson(T v) { return static_cast<int>(v); }
inline nlohmann::json ToJson(const std::string& v) { return nlohmann::json(v); }
inline nlohmann::json ToJson(Vec3 v) { return {v.x, v.y, v.z}; }
inline nlohmann::json ToJson(Vec2 v) { return {v.x, v.y}; }
inline nlohmann::json ToJson(Color c) { return {c.r, c.g, c.b, c.a}; }
nlohmann::json ToJson(const GameObject* o);
nlohmann::json ToJson(const Transform* t);
nlohmann::json ToJson(const Component* c);
nlohmann::json ToJson(const Prefab* p);
nlohmann::json ToJson(const Sprite* s);
nlohmann::json ToJson(const AudioClip* c);
// Any component pointer; the requires-expression stays quiet for incomplete types.
template <class T>
requires requires(const T* p) { static_cast<const Component*>(p); }
nlohmann::json ToJson(const T* c) { return ToJson(static_cast<const Component*>(c)); }
template <class T>
nlohmann::json ToJson(const std::vector<T>& list) {
  nlohmann::json a = nlohmann::json::array();
  for (const auto& v : list) a.push_back(ToJson(v));
  return a;
}

// Writing: only plain values can be set from data; references are wired in code.
template <class T>
bool FromJson(const nlohmann::json& j, T& out) {
  if constexpr (std::is_same_v<T, bool>) {
    if (!j.is_boolean()) return false;
    out = j.get<bool>();
    return true;
  } else if constexpr (std::is_integral_v<T>) {
    // A whole number the type holds; 7.0 is whole, 7.9 and 2^31 into an int are refused
    // rather than cut or wrapped.
    if (j.is_number_unsigned()) {
      const auto u = j.get<std::uint64_t>();
      if (u > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) return false;
      out = static_cast<T>(u);
      return true;
    }
    if (j.is_number_integer()) {
      const auto i = j.get<std::int64_t>();
      if constexpr (std::is_unsigned_v<T>) {
        if (i < 0 || static_cast<std::uint64_t>(i) > std::numeric_limits<T>::max()) return false;
      } else {
        if (i < std::numeric_limits<T>::min() || i > std::numeric_limits<T>::max()) return false;
      }
      out = static_cast<T>(i);
      return true;
    }
    if (!j.is_number_float()) return false;
    const double d = j.get<double>();
    if (!std::isfinite(d) || d != std::trunc(d)) return false;
    if (d < static_cast<double>(std::numeric_limits<T>::min()) ||
        d > static_cast<double>(std::numeric_limits<T>::max()))
      return false;
    out = static_cast<T>(d);
    return true;
  } else if constexpr (std::is_floating_point_v<T>) {
    if (!j.is_number()) return false;
    const double d = j.get<double>();
    // 1e39 is no float: refused, not turned into infinity.
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max()))
      return false;
    out = static_cast<T>(d);
    return true;
  } else if constexpr (std::is_enum_v<T>) {
    int v = 0;
    if (!FromJson(j, v)) return false;
    out = static_cast<T>(v);
    return true;
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!j.is_string()) return false;
    out = j.get<std::string>();
    return true;
  } else if constexpr (std::is_same_v<T, Vec3> || std::is_same_v<T, Vec2> ||
                       std::is_same_v<T, Color>) {
    constexpr size_t n = std::is_same_v<T, Vec2> ? 2 : std::is_same_v<T, Vec3> ? 3 : 4;
    if (!j.is_array() || j.size() != n) return false;
    float v[4] = {0, 0, 0, 0};
    for (size_t i = 0; i < n; ++i) {
      if (!j[i].is_number()) return false;
      v[i] = j[i].get<float>();
      if (!std::isfinite(v[i])) return false;
    }
    if constexpr (std::is_same_v<T, Vec2>) out = {v[0], v[1]};
    if constexpr (std::is_same_v<T, Vec3>) out = {v[0], v[1], v[2]};
    if constexpr (std::is_same_v<T, Color>) out = {v[0], v[1], v[2], v[3]};
    return true;
  } else if constexpr (requires { typename T::value_type; } && !std::is_same_v<T, std::string>) {
    if (!j.is_array()) return false;
    T tmp;
    for (const auto& e : j) {
      typename T::value_type v{};
      if (!FromJson(e, v)) return false;
      tmp.push_back(v);
    }
    out = std::move(tmp);
    return true;
  } else {
    return false;  // references are not data
  }
}

/// Whether a field of this type can be written from data (plain values, and lists of them).
template <class T>
constexpr bool IsData() {
  if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_same_v<T, std::string> ||
                std::is_same_v<T, Vec3> || std::is_same_v<T, Vec2> || std::is_same_v<T, Color>)
    return true;
  else if constexpr (requires { typename T::value_type; })
    return IsData<typename T::value_type>();
  else
    return false;
}

}  // namespace fields

template <class C>
class FieldTableBuilder {
 public:
  /// `member` may belong to a base (Component::enabled, say).
  template <class T, class B>
  requires std::is_base_of_v<B, C> FieldTableBuilder& Field(std::string name, T B::*member) {
    table_.entries_.push_back(
        {std::move(name),
         [member](const Component& c) { return fields::ToJson(static_cast<const C&>(c).*member); },
         [member](Component& c, const nlohmann::json& j) {
           return fields::FromJson(j, static_cast<C&>(c).*member);
         },
         fields::IsData<T>()});
    return *this;
  }
  /// A read-only value that is not a plain member (a static slot, say).
  FieldTableBuilder& Getter(std::string name, std::function<nlohmann::json(const C&)> get) {
    table_.entries_.push_back({std::move(name),
                               [get](const Component& c) { return get(static_cast<const C&>(c)); },
                               [](Component&, const nlohmann::json&) { return false; }, false});
    return *this;
  }
  /// A value that is not a plain member but can be written: `set` says whether it took it.
  FieldTableBuilder& Property(std::string name, std::function<nlohmann::json(const C&)> get,
                              std::function<bool(C&, const nlohmann::json&)> set) {
    table_.entries_.push_back(
        {std::move(name), [get](const Component& c) { return get(static_cast<const C&>(c)); },
         [set](Component& c, const nlohmann::json& j) { return set(static_cast<C&>(c), j); },
         true});
    return *this;
  }
  operator FieldTable() const { return table_; }

 private:
  FieldTable table_;
};

template <class C>
FieldTableBuilder<C> FieldTable::Of() {
  return FieldTableBuilder<C>();
}

}  // namespace arena
