#include "menu/SaveNotice.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Text.h"

namespace arena {

const FieldTable& SaveNotice::Fields() const {
  static const FieldTable t = FieldTable::Of<SaveNotice>()
                                  .Field("txtNotice", &SaveNotice::txtNotice)
                                  .Field("showSeconds", &SaveNotice::showSeconds);
  return t;
}

void SaveNotice::Start() {
  if (txtNotice) txtNotice->gameObject().SetActive(false);
}

void SaveNotice::Update() {
  if (!txtNotice) return;
  if (told_) {
    // Counted only while the menu shows it, so a notice that came mid-match is still read.
    if (left_ > 0.f && (left_ -= scene().time.unscaledDeltaTime) <= 0.f)
      txtNotice->gameObject().SetActive(false);
    return;
  }
  const std::string& problem = scene().settings.problem();
  if (problem.empty()) return;
  told_ = true;
  left_ = showSeconds;
  // The reason comes from the store in English; the sentence around it is the table's.
  txtNotice->SetKey("SaveProblem", {problem});
  txtNotice->gameObject().SetActive(true);
}

}  // namespace arena
