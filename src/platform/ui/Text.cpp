#include "platform/ui/Text.h"

#include "platform/core/FieldTableBuilder.h"
#include "platform/core/Scene.h"
#include "platform/ui/Locale.h"

namespace arena {

const FieldTable& Text::Fields() const {
  static const FieldTable t = FieldTable::Of<Text>()
                                  .Field("text", &Text::text)
                                  .Field("color", &Text::color)
                                  .Field("fontSize", &Text::fontSize)
                                  .Field("alignment", &Text::alignment)
                                  .Field("outline", &Text::outline)
                                  .Field("wrap", &Text::wrap)
                                  .Field("shrinkToFit", &Text::shrinkToFit)
                                  .Field<bool>("enabled", &Text::enabled)
                                  .Getter("key", [](const Text& t) { return t.key_; });
  return t;
}

void Text::SetKey(std::string key, std::vector<std::string> args) {
  key_ = std::move(key);
  args_ = std::move(args);
  fromTable_ = key_.empty() ? std::string() : scene().System<Locale>().Format(key_, args_);
  text = fromTable_;
}

void Text::Relocalise() {
  if (key_.empty()) return;
  if (text != fromTable_) {
    key_.clear();
    args_.clear();
    return;
  }
  SetKey(std::move(key_), std::move(args_));
}

}  // namespace arena
