// A script's keyboard and gamepad: `key NAME` and `pad NAME` as the window would deliver them.
#include <string_view>

#include "app/ScenarioRunner.h"
#include "platform/core/Scene.h"
#include "platform/ui/Keys.h"
#include "platform/ui/UiInput.h"

namespace arena {
namespace {

struct Named {
  std::string_view name;
  Key key;
};

constexpr Named kKeys[] = {
    {"up", Key::Up},   {"down", Key::Down},   {"left", Key::Left},     {"right", Key::Right},
    {"tab", Key::Tab}, {"enter", Key::Enter}, {"escape", Key::Escape}, {"space", Key::Space},
};

constexpr Named kPad[] = {
    {"a", Key::PadA},         {"b", Key::PadB},   {"x", Key::PadX},       {"y", Key::PadY},
    {"start", Key::PadStart}, {"up", Key::PadUp}, {"down", Key::PadDown}, {"left", Key::PadLeft},
    {"right", Key::PadRight}, {"lb", Key::PadLB}, {"rb", Key::PadRB},     {"lt", Key::PadLT},
    {"rt", Key::PadRT},
};

template <size_t N>
bool Lookup(const Named (&table)[N], std::string_view name, Key* key) {
  for (const Named& n : table)
    if (n.name == name) {
      *key = n.key;
      return true;
    }
  return false;
}

}  // namespace

bool ScenarioRunner::Tap(const std::string& device, const std::string& name, std::string* why) {
  UiInput& ui = scene_.System<UiInput>();
  KeyState& keys = scene_.System<Keys>().state;
  // The launch frame lays the screen out; a key before it has nothing to act on.
  if (scene_.time.frameCount == 0) Frames(1);
  Key key{};
  bool shifted = false;
  if (device == "pad") {
    if (!Lookup(kPad, name, &key)) {
      *why = "pad takes a, b, x, y, start, up, down, left, right, lb, rb, lt or rt";
      return false;
    }
    keys.padLastUsed = true;
  } else {
    shifted = name == "shift+tab";
    if (name == "backspace") {
      ui.Key(UiKey::Backspace);
      Frames(1);
      return true;
    }
    if (!shifted && !Lookup(kKeys, name, &key)) {
      *why = "key takes up, down, left, right, tab, shift+tab, enter, escape, space or backspace";
      return false;
    }
    if (shifted) key = Key::Tab;
    if (key == Key::Enter) ui.Key(UiKey::Enter);  // ends the typing in a field being edited
    // While a name is typed the keyboard is the field's, as in the window.
    if (ui.WantsTextInput()) {
      Frames(1);
      return true;
    }
    keys.padLastUsed = false;
  }
  if (shifted) keys.Press(Key::Shift);
  keys.Press(key);
  Frames(1);
  keys.Release(key);
  if (shifted) keys.Release(Key::Shift);
  return true;
}

}  // namespace arena
