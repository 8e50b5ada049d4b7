#include "menu/SaveNotice.h"

#include <string>
#include <vector>

#include "platform/core/FieldTableBuilder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Locale.h"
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
  // The store says why in English: each reason it gives has a sentence of its own in the
  // tables, so the player reads it whole in one language; a reason the tables do not know
  // yet shows in English inside the table's sentence.
  static const char* kReasons[] = {"SaveProblemDiskFull",   "SaveProblemReadOnly",
                                   "SaveProblemOtherGame",  "SaveProblemUnreadable",
                                   "SaveProblemNotAFile",   "SaveProblemNotMoved",
                                   "SaveProblemCannotWrite"};
  auto& locale = scene().System<Locale>();
  const std::string sentence = locale.English("SaveProblem", {problem});
  std::vector<std::string> args;
  const char* key = "SaveProblem";
  for (const char* reason : kReasons)
    if (locale.MatchEnglish(sentence, reason, &args)) {
      key = reason;
      break;
    }
  if (key == std::string("SaveProblem")) args = {problem};
  txtNotice->SetKey(key, args);
  txtNotice->gameObject().SetActive(true);
}

}  // namespace arena
