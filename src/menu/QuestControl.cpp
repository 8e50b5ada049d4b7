#include "menu/QuestControl.h"

#include <limits>
#include <string>
#include <vector>

#include "menu/GoldGemControl.h"
#include "platform/core/FieldTableBuilder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Locale.h"
#include "platform/ui/Text.h"
#include "profile/KeySave.h"

namespace arena {

const FieldTable& QuestControl::Fields() const {
  static const FieldTable t =
      FieldTable::Of<QuestControl>()
          .Field("txtInforQuest", &QuestControl::txtInforQuest)
          .Field("txtGem", &QuestControl::txtGem)
          .Field("txtProgess", &QuestControl::txtProgess)
          .Getter("arrQuest",
                  [](const QuestControl& q) {
                    nlohmann::json a = nlohmann::json::array();
                    for (const auto& d : q.arrQuest) a.push_back(d.nameQuest);
                    return a;
                  })
          .Property(
              "inforQuest",
              [](const QuestControl& q) {
                return nlohmann::json::parse(q.inforQuest.ToJson(), nullptr, false);
              },
              [](QuestControl& q, const nlohmann::json& j) {
                // A record written here is stored and shown, as if the game had made it.
                auto record = j.is_object() ? InforQuest::FromJson(j.dump()) : std::nullopt;
                if (!record) return false;
                record->Store(q.scene().settings);
                q.GetInforQuest();
                return true;
              })
          .Field("btGetCoin", &QuestControl::btGetCoin);
  return t;
}

void QuestControl::Start() {
  draws_.Seed(scene().config().seed ^ 0x9e3779b97f4a7c15ull);
  GetAllQuest();
  GetInforQuest();
  if (btGetCoin) btGetCoin->AddListener([this] { ClickGetCoin(); });
}

void QuestControl::OnEnable() {
  // At launch the first run shows the quest; later shows re-read it.
  if (started()) GetInforQuest();
}

void QuestControl::GetAllQuest() {
  arrQuest = InforQuestReadOnly::LoadAll(scene().resources, "Quest");
}

void QuestControl::GetInforQuest() {
  if (auto stored = InforQuest::Load(scene().settings)) {
    inforQuest = *stored;
    hasQuest_ = true;
    ShowQuest();
  } else if (!arrQuest.empty()) {
    RandomQuest();  // stores a quest and comes back here to show it
    return;
  } else {
    inforQuest = InforQuest{};
    hasQuest_ = false;
    ShowNoQuest();
  }
  CHeckGetCoin();
}

void QuestControl::RandomQuest() {
  if (arrQuest.empty()) {
    // Without definitions there is nothing to draw; one line says so, not one per show.
    if (!reportedEmptyPool_) Log::Warn("QuestControl: no quest definitions under Quest");
    reportedEmptyPool_ = true;
    return;
  }
  const auto& d = arrQuest[static_cast<size_t>(draws_.Range(0, static_cast<int>(arrQuest.size())))];
  d.ToRecord().Store(scene().settings);
  GetInforQuest();
}

void QuestControl::ShowQuest() {
  if (txtInforQuest) {
    // A drawn quest reads in the player's language; a text stored by other means shows as
    // it was written.
    const std::vector<std::string> args = {std::to_string(inforQuest.Mision),
                                           std::string(ToString(inforQuest.Enemy))};
    if (inforQuest.Infor == scene().System<Locale>().English("QuestKnockOut", args))
      txtInforQuest->SetKey("QuestKnockOut", args);
    else
      txtInforQuest->text = inforQuest.Infor;
  }
  if (txtGem) txtGem->text = std::to_string(inforQuest.GemBonues);
  if (txtProgess)
    txtProgess->text =
        std::to_string(inforQuest.Progress) + "/" + std::to_string(inforQuest.Mision);
}

void QuestControl::ShowNoQuest() {
  if (!reportedEmptyPool_) Log::Warn("QuestControl: no quest definitions under Quest");
  reportedEmptyPool_ = true;
  if (txtInforQuest) txtInforQuest->SetKey("NoQuest");
  if (txtGem) txtGem->text.clear();
  if (txtProgess) txtProgess->text.clear();
}

void QuestControl::CHeckGetCoin() {
  // Progress past the count (an old or hand-edited store) is complete too.
  const bool claimable = hasQuest_ && inforQuest.Progress >= inforQuest.Mision;
  if (btGetCoin && btGetCoin->gameObject().activeSelf() != claimable)
    btGetCoin->gameObject().SetActive(claimable);
}

void QuestControl::ClickGetCoin() {
  // Judge the stored quest, not the copy on show: kills may have counted meanwhile, and a
  // quest already paid must not pay twice.
  auto stored = InforQuest::Load(scene().settings);
  if (!stored || stored->Progress < stored->Mision) {
    GetInforQuest();
    return;
  }
  auto& settings = scene().settings;
  const int gems = settings.GetInt(KeySave::Gem, 0);
  const int max = std::numeric_limits<int>::max();
  settings.SetInt(KeySave::Gem, gems > max - kGemsPerClaim ? max : gems + kGemsPerClaim);
  settings.Save();
  if (GoldGemControl::Instance) GoldGemControl::Instance->Refresh();
  if (arrQuest.empty()) {
    // Paid, and nothing to draw next: the paid quest must not stay claimable.
    settings.SetString(KeySave::InforQuest, kNoQuestSentinel);
    settings.Save();
    GetInforQuest();
    return;
  }
  RandomQuest();
}

}  // namespace arena
