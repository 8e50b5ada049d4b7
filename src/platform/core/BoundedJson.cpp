#include "platform/core/BoundedJson.h"

namespace arena::bounded_json {

int Depth(std::string_view text, int cap) {
  int depth = 0, deepest = 0;
  bool inString = false, escaped = false;
  for (const char c : text) {
    if (inString) {
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > cap) return cap + 1;
      if (depth > deepest) deepest = depth;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return deepest;
}

std::string Refusal(std::string_view text, size_t maxBytes, int maxDepth) {
  if (text.size() > maxBytes)
    return std::to_string(text.size()) + " bytes, more than " + std::to_string(maxBytes);
  if (Depth(text, maxDepth) > maxDepth)
    return "nested deeper than " + std::to_string(maxDepth) + " levels";
  return {};
}

std::string Describe(const nlohmann::json& v) {
  switch (v.type()) {
    case nlohmann::json::value_t::array:
      return "an array of " + std::to_string(v.size()) + " items";
    case nlohmann::json::value_t::object:
      return "an object of " + std::to_string(v.size()) + " members";
    case nlohmann::json::value_t::string:
      return "a text of " + std::to_string(v.get_ref<const std::string&>().size()) + " bytes";
    case nlohmann::json::value_t::binary:
    case nlohmann::json::value_t::discarded:
      return "no value";
    default:
      // Scalars: their text is short and dumping them does not recurse.
      return v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  }
}

}  // namespace arena::bounded_json
