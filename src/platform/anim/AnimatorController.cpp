#include "platform/anim/AnimatorController.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/BoundedJson.h"

namespace arena {
namespace {

using nlohmann::json;

/// The first fault found, with where it was, so a designer can fix the file.
struct Reader {
  std::string error;
  bool Fail(std::string what) {
    if (error.empty()) error = std::move(what);
    return false;
  }
  bool Number(const json& j, float& out, const std::string& where) {
    if (!j.is_number()) return Fail(where + " is not a number");
    double d = j.get<double>();
    if (!std::isfinite(d)) return Fail(where + " is not finite");
    out = static_cast<float>(d);
    return true;
  }
};

int TargetIndex(std::vector<std::string>& targets, const std::string& path) {
  auto it = std::find(targets.begin(), targets.end(), path);
  if (it != targets.end()) return static_cast<int>(it - targets.begin());
  targets.push_back(path);
  return static_cast<int>(targets.size() - 1);
}

bool ReadKeys(Reader& r, const json& list, size_t width, const AnimClip& clip, AnimTrack& track,
              const std::string& where) {
  if (!list.is_array() || list.empty()) return r.Fail(where + " needs a list of keys");
  float last = -1;
  for (size_t i = 0; i < list.size(); ++i) {
    const json& k = list[i];
    std::string at = where + " key " + std::to_string(i);
    if (!k.is_array() || k.size() != width + 1)
      return r.Fail(at + " needs [time" + (width == 1 ? ", degrees]" : ", x, y]"));
    AnimKey key;
    if (!r.Number(k[0], key.time, at)) return false;
    for (size_t v = 0; v < width; ++v)
      if (!r.Number(k[v + 1], key.value[v], at)) return false;
    if (key.time < last) return r.Fail(at + " is earlier than the key before it");
    if (key.time < 0 || key.time > clip.length) return r.Fail(at + " lies outside the clip");
    last = key.time;
    track.keys.push_back(key);
  }
  return true;
}

bool ReadClip(Reader& r, const std::string& name, const json& j, AnimatorController& c) {
  std::string where = "clip " + name;
  if (!j.is_object()) return r.Fail(where + " is not an object");
  AnimClip clip;
  clip.name = name;
  if (!j.contains("length") || !r.Number(j["length"], clip.length, where + " length"))
    return r.Fail(where + " needs a length");
  if (clip.length <= 0) return r.Fail(where + " length must be above 0");
  if (j.contains("loop")) {
    if (!j["loop"].is_boolean()) return r.Fail(where + " loop is not true/false");
    clip.loop = j["loop"].get<bool>();
  }
  static const struct {
    const char* key;
    AnimProperty property;
    size_t width;
  } kProperties[] = {{"position", AnimProperty::Position, 2},
                     {"rotation", AnimProperty::Rotation, 1},
                     {"scale", AnimProperty::Scale, 2}};
  if (j.contains("tracks")) {
    if (!j["tracks"].is_object()) return r.Fail(where + " tracks is not an object");
    for (const auto& [path, props] : j["tracks"].items()) {
      if (!props.is_object()) return r.Fail(where + " track " + path + " is not an object");
      for (const auto& p : kProperties) {
        if (!props.contains(p.key)) continue;
        AnimTrack track;
        track.target = TargetIndex(c.targets, path);
        track.property = p.property;
        if (!ReadKeys(r, props[p.key], p.width, clip, track, where + " " + path + " " + p.key))
          return false;
        clip.tracks.push_back(std::move(track));
      }
    }
  }
  if (j.contains("events")) {
    if (!j["events"].is_array()) return r.Fail(where + " events is not a list");
    for (const json& e : j["events"]) {
      AnimEvent ev;
      if (!e.is_object() || !e.contains("name") || !e["name"].is_string() || !e.contains("time"))
        return r.Fail(where + " has an event without {time, name}");
      ev.name = e["name"].get<std::string>();
      if (!r.Number(e["time"], ev.time, where + " event " + ev.name)) return false;
      if (ev.time < 0 || ev.time > clip.length)
        return r.Fail(where + " event " + ev.name + " lies outside the clip");
      clip.events.push_back(std::move(ev));
    }
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](const AnimEvent& a, const AnimEvent& b) { return a.time < b.time; });
  }
  c.clips.push_back(std::move(clip));
  return true;
}

int ClipIndex(const AnimatorController& c, const std::string& name) {
  for (size_t i = 0; i < c.clips.size(); ++i)
    if (c.clips[i].name == name) return static_cast<int>(i);
  return -1;
}

bool ReadStates(Reader& r, const json& list, AnimatorController& c) {
  if (!list.is_array() || list.empty()) return r.Fail("states needs a list of states");
  for (const json& s : list) {
    if (!s.is_object() || !s.contains("name") || !s["name"].is_string())
      return r.Fail("a state has no name");
    AnimState st;
    st.name = s["name"].get<std::string>();
    if (!s.contains("value") || !s["value"].is_number_integer())
      return r.Fail("state " + st.name + " needs an integer value");
    st.value = s["value"].get<int>();
    std::string clip = st.name;
    if (s.contains("clip")) {
      if (!s["clip"].is_string()) return r.Fail("state " + st.name + " clip is not a name");
      clip = s["clip"].get<std::string>();
    }
    st.clip = ClipIndex(c, clip);
    if (st.clip < 0) return r.Fail("state " + st.name + " plays unknown clip " + clip);
    if (c.StateForValue(st.value) >= 0)
      return r.Fail("two states share the value " + std::to_string(st.value));
    c.states.push_back(std::move(st));
  }
  return true;
}

}  // namespace

namespace {

/// Whether keys[i] is the first key later than `time` (i == size: none is).
bool IsNext(const std::vector<AnimKey>& keys, size_t i, float time) {
  if (i > keys.size()) return false;
  return (i == keys.size() || time < keys[i].time) && (i == 0 || !(time < keys[i - 1].time));
}

}  // namespace

void AnimTrack::Sample(float time, float out[2]) const {
  uint32_t hint = 0;
  Sample(time, out, hint);
}

void AnimTrack::Sample(float time, float out[2], uint32_t& hint) const {
  const Vec2 v = Sample(time, hint);
  out[0] = v.x;
  out[1] = v.y;
}

Vec2 AnimTrack::Sample(float time, uint32_t& hint) const {
  size_t i = hint;
  if (!IsNext(keys, i, time)) {
    if (IsNext(keys, i + 1, time))
      ++i;
    else
      i = static_cast<size_t>(
          std::upper_bound(keys.begin(), keys.end(), time,
                           [](float t, const AnimKey& k) { return t < k.time; }) -
          keys.begin());
  }
  hint = static_cast<uint32_t>(i);
  if (i == 0 || i == keys.size()) {
    const AnimKey& k = i == 0 ? keys.front() : keys.back();
    return {k.value[0], k.value[1]};
  }
  const AnimKey& a = keys[i - 1];
  const AnimKey& b = keys[i];
  float f = (time - a.time) / (b.time - a.time);  // b.time > a.time: the first later key
  return {a.value[0] + (b.value[0] - a.value[0]) * f, a.value[1] + (b.value[1] - a.value[1]) * f};
}

int AnimatorController::StateForValue(int value) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].value == value) return static_cast<int>(i);
  return -1;
}

std::unique_ptr<AnimatorController> AnimatorController::Parse(std::string_view text,
                                                              std::string& error) {
  json j = bounded_json::Parse(text);
  Reader r;
  auto c = std::make_unique<AnimatorController>();
  bool ok = [&] {
    if (j.is_discarded() || !j.is_object()) return r.Fail("not a JSON object");
    if (!j.contains("parameter") || !j["parameter"].is_string())
      return r.Fail("parameter needs a name");
    c->parameter = j["parameter"].get<std::string>();
    if (!j.contains("clips") || !j["clips"].is_object() || j["clips"].empty())
      return r.Fail("clips needs at least one clip");
    for (const auto& [name, clip] : j["clips"].items())
      if (!ReadClip(r, name, clip, *c)) return false;
    if (!j.contains("states") || !ReadStates(r, j["states"], *c)) return r.Fail("bad states");
    if (!j.contains("defaultState") || !j["defaultState"].is_string())
      return r.Fail("defaultState needs a state name");
    std::string def = j["defaultState"].get<std::string>();
    c->defaultState = -1;
    for (size_t i = 0; i < c->states.size(); ++i)
      if (c->states[i].name == def) c->defaultState = static_cast<int>(i);
    if (c->defaultState < 0) return r.Fail("defaultState names no state: " + def);
    return true;
  }();
  if (ok) return c;
  error = r.error;
  return nullptr;
}

}  // namespace arena
