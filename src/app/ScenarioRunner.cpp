#include "app/ScenarioRunner.h"

#include <cmath>
#include <istream>
#include <locale>
#include <ostream>
#include <sstream>

#include "ads/AdMander.h"
#include "app/SceneFields.h"
#include "platform/core/BoundedJson.h"
#include "platform/core/FieldTableBuilder.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Utf8.h"
#include "platform/host/HostSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiFocus.h"
#include "platform/ui/UiInput.h"

namespace arena {
namespace {

/// press/drag/release move one finger of their own, so a `click` (another finger)
/// can tap a button while the script holds the joystick.
constexpr int64_t kHeldFinger = UiInput::kScriptFinger - 1;

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

/// The first word and the rest of the line.
std::pair<std::string, std::string> SplitCommand(std::string_view line) {
  size_t space = line.find_first_of(" \t");
  if (space == std::string_view::npos) return {std::string(line), ""};
  return {std::string(line.substr(0, space)), std::string(Trim(line.substr(space + 1)))};
}

// One reader per kind of number, kept for the whole run: a script gives a number on
// nearly every line, and building a stream (and its locale) for each cost more than the
// frames the line asks for. The numbers read exactly as a fresh stream reads them.
std::istringstream& Reader(std::istringstream& in, const std::string& s) {
  in.clear();
  in.str(s);
  return in;
}

bool ParseFloat(const std::string& s, float& out) {
  thread_local std::istringstream reader = [] {
    std::istringstream in;
    in.imbue(std::locale::classic());
    return in;
  }();
  std::istringstream& in = Reader(reader, s);
  double v;
  if (!(in >> v) || !(in >> std::ws).eof() || !std::isfinite(v)) return false;
  out = static_cast<float>(v);
  return true;
}

bool ParseLong(const std::string& s, long& out) {
  thread_local std::istringstream reader;
  std::istringstream& in = Reader(reader, s);
  long v;
  if (!(in >> v) || !(in >> std::ws).eof()) return false;
  out = v;
  return true;
}

/// One line of at most ScenarioRunner::kMaxLineBytes into `line`; the rest of a longer
/// one is read past and dropped. False at the end of the input.
bool ReadCappedLine(std::istream& in, std::string& line, bool& tooLong) {
  line.clear();
  tooLong = false;
  std::streambuf* buf = in.rdbuf();
  bool any = false;
  for (;;) {
    const int c = buf ? buf->sbumpc() : std::char_traits<char>::eof();
    if (c == std::char_traits<char>::eof()) {
      in.setstate(std::ios::eofbit);
      return any;
    }
    any = true;
    if (c == '\n') return true;
    if (line.size() < ScenarioRunner::kMaxLineBytes)
      line.push_back(static_cast<char>(c));
    else
      tooLong = true;
  }
}

}  // namespace

ScenarioRunner::ScenarioRunner(Scene& scene, std::ostream& out) : scene_(scene), out_(out) {}

void ScenarioRunner::Answer(const nlohmann::json& j) {
  out_ << j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
  if (flushEach_) out_.flush();
}

void ScenarioRunner::Fail(int lineNumber, const std::string& why) {
  ++errors_;
  std::string shown = why;
  if (shown.size() > kMaxEchoBytes) {
    const size_t cut = utf8::CutAt(shown, kMaxEchoBytes);
    shown = shown.substr(0, cut) + "... (" + std::to_string(why.size()) + " bytes)";
  }
  Answer({{"error", shown}, {"line", lineNumber}});
}

void ScenarioRunner::Frames(long n) {
  for (long i = 0; i < n; ++i) scene_.Tick(dt_);
}

bool ScenarioRunner::Click(const std::string& name, std::string* why) {
  bool another = false;
  GameObject* o = scene_.FindOnly(name, &another);
  if (!o) {
    *why = "no object named " + name;
    return false;
  }
  if (!name.empty() && another) {
    *why = "more than one object is named " + name + "; give its path";
    return false;
  }
  // Widgets are laid out by the launch frame; a tap before it has nothing to land on.
  if (scene_.time.frameCount == 0) Frames(1);
  if (!scene_.System<UiInput>().ClickAt(*o)) {
    *why = name + " is not on screen (hidden, or not a widget)";
    return false;
  }
  // The tap lands at the start of the next frame, which click runs.
  Frames(1);
  return true;
}

nlohmann::json ScenarioRunner::Get(std::string_view path, std::string* why) const {
  return SceneFields(scene_).Get(path, why);
}

bool ScenarioRunner::Set(std::string_view path, const std::string& valueText, std::string* why) {
  return SceneFields(scene_).Set(path, valueText, why);
}

nlohmann::json ScenarioRunner::Snapshot() const { return SceneFields(scene_).Snapshot(); }

void ScenarioRunner::RunLine(std::string_view raw, int lineNumber) {
  std::string_view line = Trim(raw);
  if (line.empty() || line.front() == '#') return;
  auto [cmd, arg] = SplitCommand(line);
  std::string why;
  auto& ui = scene_.System<UiInput>();
  if (cmd == "dt") {
    float v;
    if (!ParseFloat(arg, v) || v < 0 || v > 1) return Fail(lineNumber, "dt takes seconds in 0..1");
    dt_ = v;
  } else if (cmd == "frames") {
    long n;
    if (!ParseLong(arg, n) || n < 0 || n > 10'000'000)
      return Fail(lineNumber, "frames takes a count from 0 to 10000000");
    Frames(n);
  } else if (cmd == "click") {
    if (arg.empty()) return Fail(lineNumber, "click takes an object name");
    if (!Click(arg, &why)) return Fail(lineNumber, why);
  } else if (cmd == "press" || cmd == "drag") {
    auto [xs, ys] = SplitCommand(arg);
    float x, y;
    if (!ParseFloat(xs, x) || !ParseFloat(ys, y))
      return Fail(lineNumber, cmd + " takes X Y in screen pixels");
    // Scripts speak the design resolution, like the rest of the game's layout.
    const auto& c = scene_.config();
    Vec2 px{x * c.screenWidth / Canvas::kDesignWidth, y * c.screenHeight / Canvas::kDesignHeight};
    if (cmd == "press")
      ui.Press(kHeldFinger, px);
    else
      ui.Drag(kHeldFinger, px);
  } else if (cmd == "release") {
    ui.Release(kHeldFinger);
  } else if (cmd == "text") {
    ui.TextInput(arg);
  } else if (cmd == "key" || cmd == "pad") {
    if (!Tap(cmd, arg, &why)) return Fail(lineNumber, why);
  } else if (cmd == "host") {
    auto [method, argument] = SplitCommand(arg);
    if (method.empty()) return Fail(lineNumber, "host takes METHOD ARGUMENT");
    if (host) {
      Answer({{"host", method}, {"delivered", host(method, argument)}});
    } else {
      // Delivered now, between frames, as the host's messages are: to the bridge's name.
      if (!AdMander::Instance) return Fail(lineNumber, "no channel bridge in this scene");
      HostMessage m{AdMander::Instance->gameObject().name, method, argument};
      Answer({{"host", method}, {"delivered", scene_.System<HostSystem>().Deliver(m)}});
    }
  } else if (cmd == "get") {
    nlohmann::json v = Get(arg, &why);
    if (!why.empty()) return Fail(lineNumber, why);
    Answer({{"get", arg}, {"value", v}});
  } else if (cmd == "set") {
    auto [path, value] = SplitCommand(arg);
    if (path.empty() || value.empty()) return Fail(lineNumber, "set takes PATH VALUE");
    if (!Set(path, value, &why)) return Fail(lineNumber, why);
    nlohmann::json now = Get(path, &why);
    Answer({{"set", path}, {"value", why.empty() ? now : nlohmann::json(nullptr)}});
  } else if (cmd == "count") {
    const GameObject* o = scene_.Find(arg);
    if (!o) return Fail(lineNumber, "no object named " + arg);
    Answer({{"count", arg}, {"value", o->transform().childCount()}});
  } else if (cmd == "find") {
    nlohmann::json names = nlohmann::json::array();
    for (GameObject* o : scene_.FindGameObjectsWithTag(arg)) names.push_back(o->name);
    Answer({{"find", arg}, {"value", names}});
  } else if (cmd == "logs") {
    Answer({{"logs", Log::TakeLines()}});
  } else if (cmd == "snapshot") {
    Answer(Snapshot());
  } else if (cmd == "screenshot") {
    if (arg.empty()) return Fail(lineNumber, "screenshot takes a file name");
    if (!screenshot) return Fail(lineNumber, "drawing is not available");
    if (!screenshot(arg)) return Fail(lineNumber, "could not write " + arg);
    Answer({{"screenshot", arg}});
  } else {
    Fail(lineNumber, "unknown command " + cmd);
  }
}

void ScenarioRunner::RunStream(std::istream& in, bool flushEach) {
  flushEach_ = flushEach;
  std::string line;
  int n = 0;
  bool tooLong = false;
  while (ReadCappedLine(in, line, tooLong)) {
    ++n;
    if (tooLong)
      Fail(n, "line " + std::to_string(n) + " is longer than " + std::to_string(kMaxLineBytes) +
                  " bytes; it starts " + line.substr(0, 40));
    else
      RunLine(line, n);
  }
  out_.flush();
}

}  // namespace arena
