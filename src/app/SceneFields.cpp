/*
 * Resolves a text path to one value of the live scene, reads or writes it, and reports failures as
 * text instead of throwing them itself. Reads and writes split a path the same way: a few fixed
 * names first, then object, component and field. Transform and GameObject fields are matched by
 * hand here, while other components answer through their own field tables. Nothing is cached, so
 * each call sees the scene as it stands between ticks.
 */
#include "app/SceneFields.h"

#include <cmath>

#include "platform/core/BoundedJson.h"
#include "platform/core/FieldTableBuilder.h"
#include "platform/core/Scene.h"
#include "platform/ui/UiFocus.h"

namespace arena {
namespace {

// `ok` tells an unknown field from a field whose value happens to be null, so callers must test it
// and not the returned JSON.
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

// Lets Set tell a read-only field from an unknown one. Keep the list in step with the names
// ObjectField answers, or the error text will be wrong.
bool ObjectFieldExists(std::string_view field) {
  for (std::string_view f : {"active", "activeSelf", "activeInHierarchy", "name", "tag"})
    if (f == field) return true;
  return false;
}

// A shorter set than TransformField reads: lossyScale, localEulerAngles and parent are left to
// Get.
nlohmann::json TransformJson(const Transform& t) {
  return {{"position", fields::ToJson(t.position())},
          {"localPosition", fields::ToJson(t.localPosition)},
          {"localScale", fields::ToJson(t.localScale)},
          {"eulerAngles", fields::ToJson(t.eulerAngles())},
          {"childCount", t.childCount()}};
}

// Read-only entries are included, since only the getter is called.
nlohmann::json ComponentJson(const Component& c) {
  nlohmann::json j = nlohmann::json::object();
  for (const auto& e : c.Fields().entries()) j[e.name] = e.get(c);
  return j;
}

// Climbs the parents and puts each name in front: `btn` under `panel` under `root` gives
// `root/panel/btn`.
std::string PathOf(const GameObject& o) {
  std::string path = o.name;
  for (const Transform* t = o.transform().parent(); t; t = t->parent())
    path = t->gameObject().name + "/" + path;
  return path;
}

}  // namespace

// `why` is written only on failure and never cleared, so pass it in empty. A null result alone is
// no error: Focus gives null when nothing is focused.
nlohmann::json SceneFields::Get(std::string_view path, std::string* why) const {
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
  // Splitting from the right leaves earlier dots to the object name: `a.b.Text.text` gives object
  // `a.b`, component `Text`, field `text`. With fewer than two dots, as in `Text.text`, one search
  // ends in npos and the path is refused.
  size_t lastDot = path.rfind('.');
  size_t compDot = lastDot == std::string_view::npos ? lastDot : path.rfind('.', lastDot - 1);
  if (lastDot == std::string_view::npos || compDot == std::string_view::npos) {
    *why = "a path reads OBJECT.Component.field";
    return nullptr;
  }
  std::string object(path.substr(0, compDot));
  std::string_view component = path.substr(compDot + 1, lastDot - compDot - 1);
  std::string_view field = path.substr(lastDot + 1);
  bool another = false;
  const GameObject* o = scene_.FindOnly(object, &another);
  if (!o) {
    *why = "no object named " + object;
    return nullptr;
  }
  // An ambiguous name is refused rather than answered from whichever object was found first.
  if (another) {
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

// Each check returns before anything is written, so a refused path leaves the scene as it was. The
// size or depth of the value is judged before the parser sees it.
bool SceneFields::Set(std::string_view path, const std::string& valueText, std::string* why) {
  // A value that is not JSON is taken as text, so `set txtLevel.Text.text Level 9` works.
  if (std::string deep = bounded_json::Refusal(valueText); !deep.empty()) {
    *why = "the value is " + deep;
    return false;
  }
  // The `false` turns parse exceptions off: bad JSON comes back as a discarded value, and the raw
  // text takes its place.
  nlohmann::json value = nlohmann::json::parse(valueText, nullptr, false);
  if (value.is_discarded()) value = valueText;
  if (path == "Time.timeScale") {
    // The type test must come first, because get<double>() throws on a string. Text such as `fast`
    // stops here.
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
  bool another = false;
  GameObject* o = scene_.FindOnly(object, &another);
  if (!o) {
    *why = "no object named " + object;
    return false;
  }
  if (another) {
    *why = "more than one object is named " + object + "; give its path";
    return false;
  }
  if (component == "GameObject") {
    // `activeSelf` reads the same value as `active`, but only `active` can be written.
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
  // Checked before the setter runs. Below, a non-string value that the setter refuses is offered
  // once more as its raw text: `42` goes in as a number, then as "42". A value that is already a
  // string gets no second try.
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

// Objects are listed flat, in the scene's own order; the hierarchy shows only in each `path`.
nlohmann::json SceneFields::Snapshot() const {
  nlohmann::json objects = nlohmann::json::array();
  for (const auto& o : scene_.objects()) {
    // Destroyed objects can still be in the scene's list, so they are passed over here.
    if (o->destroyed()) continue;
    nlohmann::json comps = nlohmann::json::object();
    comps["Transform"] = TransformJson(o->transform());
    // Keyed by type name, so of two components of one type on an object the later one is what
    // shows.
    for (const auto& c : o->components()) comps[std::string(c->TypeName())] = ComponentJson(*c);
    objects.push_back({{"path", PathOf(*o)},
                       {"id", o->id()},
                       {"tag", o->tag},
                       {"active", o->activeSelf()},
                       {"components", std::move(comps)}});
  }
  return {{"snapshot", std::move(objects)}, {"frame", scene_.time.frameCount}};
}

}  // namespace arena
