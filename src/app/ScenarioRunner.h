#pragma once
// Runs scenario scripts against the live scene: one command a line, answers as
// JSON Lines. Tests, benchmarks and QA drive the real game this way.
#include <functional>
#include <iosfwd>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace arena {

class Scene;

class ScenarioRunner {
 public:
  ScenarioRunner(Scene& scene, std::ostream& out);

  /// A longer line is refused whole (and not kept in memory while it is skipped).
  static constexpr size_t kMaxLineBytes = 64 * 1024;
  /// An error line quotes at most this much of what the script said.
  static constexpr size_t kMaxEchoBytes = 200;

  /// Runs one script line (`lineNumber` counts from 1 for error lines).
  void RunLine(std::string_view line, int lineNumber);
  /// Runs every line of `in`; with `flushEach` each answer is flushed at once so
  /// another program can drive the game in a loop.
  void RunStream(std::istream& in, bool flushEach);
  /// Lines that could not be run so far.
  int errors() const { return errors_; }
  /// The frame time from now on, as `dt` sets it, without a round trip through text.
  void SetFrameTime(float seconds) { dt_ = seconds; }

  /// Writes the current frame as a PNG; set by the app when drawing is available.
  std::function<bool(const std::string& path)> screenshot;
  /// Hands a host message to the channel bridge; set when the scene has one.
  std::function<bool(const std::string& method, const std::string& argument)> host;

  /// Reads `OBJECT.Component.field` (or `Time.timeScale` …); sets `why` on failure.
  nlohmann::json Get(std::string_view path, std::string* why) const;
  nlohmann::json Snapshot() const;
  /// Writes VALUE (JSON, or else plain text) through the same field tables; false with `why`
  /// for an unknown or read-only field or a value of the wrong kind.
  bool Set(std::string_view path, const std::string& valueText, std::string* why);

 private:
  void Answer(const nlohmann::json& j);
  void Fail(int lineNumber, const std::string& why);
  void Frames(long n);
  bool Click(const std::string& name, std::string* why);
  /// `key NAME` and `pad NAME`: the key or pad button goes down for the one frame it runs.
  bool Tap(const std::string& device, const std::string& name, std::string* why);

  Scene& scene_;
  std::ostream& out_;
  float dt_ = 1.f / 60.f;
  int errors_ = 0;
  bool flushEach_ = false;
};

}  // namespace arena
