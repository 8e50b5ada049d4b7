#include "app/ScenarioRunner.h"

#include <cmath>
#include <istream>
#include <locale>
#include <ostream>
#include <sstream>

#include "ads/AdMander.h"
#include "platform/core/BoundedJson.h"
#include "platform/core/FieldTableBuilder.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/host/HostSystem.h"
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

bool ParseFloat(const std::string& s, float& out) {
  std::istringstream in(s);
  in.imbue(std::locale::classic());
  double v;
  if (!(in >> v) || !(in >> std::ws).eof() || !std::isfinite(v)) return false;
  out = static_cast<float>(v);
  return true;
}

bool ParseLong(const std::string& s, long& out) {
  std::istringstream in(s);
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

nlohmann::json TransformField(const Transform& t, std::string_view field, bool& ok) {
  ok = true;
  if (field == "position") return fields::ToJson(t.position());
  if (field == "localPosition") return fields::ToJson(t.localPosition);
  if (field == "localScale") return fields::ToJson(t.localScale);
  if (field == "lossyScale") return fields::ToJson(t.lossyScale());
  if (field == "eulerAngles") return fields::ToJson(t.eulerAngles());
  if (field == "localEulerAngles") return fields::ToJson(t.localEulerAngles);
  if (field == "childCount") return t.childCount();
  if (field == "parent") return fields::ToJson(t.parent());
  ok = false;
  return nullptr;
}

nlohmann::json ObjectField(const GameObject& o, std::string_view field, bool& ok) {
  ok = true;
  if (field == "active" || field == "activeSelf") return o.activeSelf();
  if (field == "activeInHierarchy") return o.activeInHierarchy();
  if (field == "name") return o.name;
  if (field == "tag") return o.tag;
  ok = false;
  return nullptr;
}

bool ObjectFieldExists(std::string_view field) {
  for (std::string_view f : {"active", "activeSelf", "activeInHierarchy", "name", "tag"})
    if (f == field) return true;
  return false;
}

nlohmann::json TransformJson(const Transform& t) {
  return {{"position", fields::ToJson(t.position())},
          {"localPosition", fields::ToJson(t.localPosition)},
          {"localScale", fields::ToJson(t.localScale)},
          {"eulerAngles", fields::ToJson(t.eulerAngles())},
          {"childCount", t.childCount()}};
}

nlohmann::json ComponentJson(const Component& c) {
  nlohmann::json j = nlohmann::json::object();
  for (const auto& e : c.Fields().entries()) j[e.name] = e.get(c);
  return j;
}

std::string PathOf(const GameObject& o) {
  std::string path = o.name;
  for (const Transform* t = o.transform().parent(); t; t = t->parent())
    path = t->gameObject().name + "/" + path;
  return path;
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
    size_t cut = kMaxEchoBytes;
    while (cut > 0 && (static_cast<unsigned char>(shown[cut]) & 0xC0) == 0x80) --cut;
    shown = shown.substr(0, cut) + "... (" + std::to_string(why.size()) + " bytes)";
  }
  Answer({{"error", shown}, {"line", lineNumber}});
}

void ScenarioRunner::Frames(long n) {
  for (long i = 0; i < n; ++i) scene_.Tick(dt_);
}

bool ScenarioRunner::Click(const std::string& name, std::string* why) {
  GameObject* o = scene_.Find(name);
  if (!o) {
    *why = "no object named " + name;
    return false;
  }
  if (!name.empty() && name.find('/') == std::string::npos && scene_.CountNamed(name) > 1) {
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
  if (path == "Focus") {
    auto* focus = scene_.FindSystem<UiFocus>();
    GameObject* o = focus ? focus->focused() : nullptr;
    return o ? nlohmann::json(PathOf(*o)) : nlohmann::json(nullptr);
  }
  if (path.rfind("Time.", 0) == 0) {
    std::string_view f = path.substr(5);
    if (f == "timeScale") return scene_.time.timeScale;
    if (f == "frameCount") return scene_.time.frameCount;
    if (f == "time") return scene_.time.time;
    if (f == "deltaTime") return scene_.time.deltaTime;
    *why = "Time has no field " + std::string(f);
    return nullptr;
  }
  size_t lastDot = path.rfind('.');
  size_t compDot = lastDot == std::string_view::npos ? lastDot : path.rfind('.', lastDot - 1);
  if (lastDot == std::string_view::npos || compDot == std::string_view::npos) {
    *why = "a path reads OBJECT.Component.field";
    return nullptr;
  }
  std::string object(path.substr(0, compDot));
  std::string_view component = path.substr(compDot + 1, lastDot - compDot - 1);
  std::string_view field = path.substr(lastDot + 1);
  const GameObject* o = scene_.Find(object);
  if (!o) {
    *why = "no object named " + object;
    return nullptr;
  }
  if (object.find('/') == std::string::npos && scene_.CountNamed(object) > 1) {
    *why = "more than one object is named " + object + "; give its path";
    return nullptr;
  }
  bool ok = false;
  nlohmann::json v;
  if (component == "Transform")
    v = TransformField(o->transform(), field, ok);
  else if (component == "GameObject")
    v = ObjectField(*o, field, ok);
  else {
    const Component* c = o->FindComponent(component);
    if (!c) {
      *why = object + " has no component " + std::string(component);
      return nullptr;
    }
    if (const auto* e = c->Fields().Find(field)) {
      v = e->get(*c);
      ok = true;
    }
  }
  if (!ok) *why = std::string(component) + " has no field " + std::string(field);
  return v;
}

bool ScenarioRunner::Set(std::string_view path, const std::string& valueText, std::string* why) {
  // A value that is not JSON is taken as text, so `set txtLevel.Text.text Level 9` works.
  if (std::string deep = bounded_json::Refusal(valueText); !deep.empty()) {
    *why = "the value is " + deep;
    return false;
  }
  nlohmann::json value = nlohmann::json::parse(valueText, nullptr, false);
  if (value.is_discarded()) value = valueText;
  if (path == "Time.timeScale") {
    if (!value.is_number() || !std::isfinite(value.get<double>()) || value.get<double>() < 0) {
      *why = "Time.timeScale takes a number of 0 or more";
      return false;
    }
    scene_.time.timeScale = value.get<float>();
    return true;
  }
  if (path.rfind("Time.", 0) == 0) {
    *why = std::string(path) + " is read-only";
    return false;
  }
  size_t lastDot = path.rfind('.');
  size_t compDot = lastDot == std::string_view::npos ? lastDot : path.rfind('.', lastDot - 1);
  if (lastDot == std::string_view::npos || compDot == std::string_view::npos) {
    *why = "a path reads OBJECT.Component.field";
    return false;
  }
  std::string object(path.substr(0, compDot));
  std::string component(path.substr(compDot + 1, lastDot - compDot - 1));
  std::string field(path.substr(lastDot + 1));
  GameObject* o = scene_.Find(object);
  if (!o) {
    *why = "no object named " + object;
    return false;
  }
  if (object.find('/') == std::string::npos && scene_.CountNamed(object) > 1) {
    *why = "more than one object is named " + object + "; give its path";
    return false;
  }
  if (component == "GameObject") {
    if (field != "active") {
      *why = "GameObject." + field + (ObjectFieldExists(field) ? " is read-only" : " is unknown");
      return false;
    }
    if (!value.is_boolean()) {
      *why = "GameObject.active takes true or false";
      return false;
    }
    o->SetActive(value.get<bool>());
    return true;
  }
  if (component == "Transform") {
    *why = "Transform fields are read-only here";
    return false;
  }
  Component* c = o->FindComponent(component);
  if (!c) {
    *why = object + " has no component " + component;
    return false;
  }
  const FieldTable::Entry* e = c->Fields().Find(field);
  if (!e) {
    *why = component + " has no field " + field;
    return false;
  }
  if (!e->writable) {
    *why = component + "." + field + " is read-only";
    return false;
  }
  // Text fields take "42" or "true" as typed.
  if (!e->set(*c, value) && (value.is_string() || !e->set(*c, nlohmann::json(valueText)))) {
    *why = valueText + " is not a value for " + component + "." + field;
    return false;
  }
  return true;
}

nlohmann::json ScenarioRunner::Snapshot() const {
  nlohmann::json objects = nlohmann::json::array();
  for (const auto& o : scene_.objects()) {
    if (o->destroyed()) continue;
    nlohmann::json comps = nlohmann::json::object();
    comps["Transform"] = TransformJson(o->transform());
    for (const auto& c : o->components()) comps[std::string(c->TypeName())] = ComponentJson(*c);
    objects.push_back({{"path", PathOf(*o)},
                       {"id", o->id()},
                       {"tag", o->tag},
                       {"active", o->activeSelf()},
                       {"components", std::move(comps)}});
  }
  return {{"snapshot", std::move(objects)}, {"frame", scene_.time.frameCount}};
}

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
    Vec2 px{x * c.screenWidth / 1280.f, y * c.screenHeight / 720.f};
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
