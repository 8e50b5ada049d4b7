#pragma once
// One table per component class lists its public scene fields once. The scene
// author sets tuning values through it; the scenario runner and the inspector
// read every value through it as JSON. Every component's header sees this one, so it
// names the JSON type only: the conversions and the builder that fills a table are in
// FieldTableBuilder.h, which only the sources that build or read tables include.
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace arena {

class Component;

template <class C>
class FieldTableBuilder;

class FieldTable {
 public:
  struct Entry {
    std::string name;
    std::function<nlohmann::json(const Component&)> get;
    std::function<bool(Component&, const nlohmann::json&)> set;
    /// False for references and read-only values: `set` always refuses them.
    bool writable = true;
  };

  template <class C>
  static FieldTableBuilder<C> Of();

  const std::vector<Entry>& entries() const { return entries_; }
  const Entry* Find(std::string_view name) const {
    for (const auto& e : entries_)
      if (e.name == name) return &e;
    return nullptr;
  }

 private:
  template <class C>
  friend class FieldTableBuilder;
  std::vector<Entry> entries_;
};

}  // namespace arena
