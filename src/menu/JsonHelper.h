#pragma once
// Turns a list of plain records into {"Items":[…]} and back, for records that
// have nlohmann to_json / from_json.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/BoundedJson.h"

namespace arena::JsonHelper {

template <class T>
std::string ToJson(const T* items, size_t count) {
  nlohmann::ordered_json j;
  j["Items"] = nlohmann::ordered_json::array();
  for (size_t i = 0; i < count; ++i) j["Items"].push_back(items[i]);
  return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

template <class T>
std::string ToJson(const std::vector<T>& list) {
  return ToJson(list.data(), list.size());
}

/// The wrapper's Items; nothing when the text is not such a wrapper.
template <class T>
std::optional<std::vector<T>> FromJson(std::string_view text) {
  auto j = bounded_json::Parse(text);
  if (j.is_discarded() || !j.is_object() || !j.contains("Items") || !j["Items"].is_array())
    return std::nullopt;
  try {
    return j["Items"].get<std::vector<T>>();
  } catch (const nlohmann::json::exception&) {
    return std::nullopt;
  }
}

}  // namespace arena::JsonHelper
