#pragma once
// Reads and writes the live scene's fields by path (OBJECT.Component.field, Time.…, Focus)
// through the components' field tables, and writes the whole scene as JSON: what the
// scenario runner's get, set and snapshot answer.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace arena {

class Scene;

class SceneFields {
 public:
  explicit SceneFields(Scene& scene) : scene_(scene) {}

  /// Reads `OBJECT.Component.field` (or `Time.timeScale` …); sets `why` on failure.
  nlohmann::json Get(std::string_view path, std::string* why) const;
  /// Every live object with its Transform and its components' fields, and the frame.
  nlohmann::json Snapshot() const;
  /// Writes VALUE (JSON, or else plain text) through the same field tables; false with `why`
  /// for an unknown or read-only field or a value of the wrong kind.
  bool Set(std::string_view path, const std::string& valueText, std::string* why);

 private:
  Scene& scene_;
};

}  // namespace arena
