#pragma once
// Outside JSON (the settings file, the texts stored in its keys, asset files) is read
// with two bounds: a size and a nesting depth. The reader itself copes with any depth,
// but dumping, copying or comparing a value recurses, so a file nested a hundred
// thousand deep would overflow the stack the first time anything touched it.
#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace arena::bounded_json {

/// Deeper than any file the game writes or ships by far.
constexpr int kMaxDepth = 64;
/// A settings file, a stored value or an asset: none the game writes comes near this.
constexpr size_t kMaxBytes = 1u << 20;

/// The deepest nesting of arrays and objects in `text` (brackets inside strings do not
/// count), or `cap` + 1 as soon as it passes `cap`. Valid JSON or not: only a bound.
int Depth(std::string_view text, int cap = kMaxDepth);

/// Why `text` may not be parsed (too large, too deep), or empty when it may.
std::string Refusal(std::string_view text, size_t maxBytes = kMaxBytes, int maxDepth = kMaxDepth);

/// `text` parsed without exceptions when it is within the bounds; a discarded value
/// otherwise (and for bad JSON), with the reason in `why` when given.
template <class Json = nlohmann::json>
Json Parse(std::string_view text, std::string* why = nullptr, size_t maxBytes = kMaxBytes,
           int maxDepth = kMaxDepth) {
  std::string refused = Refusal(text, maxBytes, maxDepth);
  if (refused.empty()) {
    Json j = Json::parse(text.begin(), text.end(), nullptr, false);
    if (!j.is_discarded()) return j;
    refused = "not valid JSON";
  }
  if (why) *why = std::move(refused);
  return Json(Json::value_t::discarded);
}

/// What a value is, for a log line: its kind and size, never its content dumped
/// (numbers, booleans and null are shown; they are short).
std::string Describe(const nlohmann::json& value);

}  // namespace arena::bounded_json
