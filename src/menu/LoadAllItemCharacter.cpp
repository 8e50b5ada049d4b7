#include "menu/LoadAllItemCharacter.h"

#include <nlohmann/json.hpp>

#include "match/AutoAddEnemy.h"
#include "menu/UIItemCharacter.h"
#include "platform/core/BoundedJson.h"
#include "platform/core/FieldTableBuilder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "profile/KeySave.h"

namespace arena {

const FieldTable& LoadAllItemCharacter::Fields() const {
  using L = LoadAllItemCharacter;
  static const FieldTable t = FieldTable::Of<L>()
                                  .Field("ItemTemplate", &L::ItemTemplate)
                                  .Field("Content", &L::Content)
                                  .Field("spacing", &L::spacing)
                                  .Field("heroData", &L::heroData)
                                  .Field("ListItem", &L::ListItem)
                                  .Field("txtGold", &L::txtGold)
                                  .Field("txtGem", &L::txtGem);
  return t;
}

void LoadAllItemCharacter::Start() {
  LoadAll();
  RefreshAll();
}

void LoadAllItemCharacter::OnEnable() {
  if (started()) RefreshAll();
}

void LoadAllItemCharacter::LoadAll() {
  auto* spawner = AutoAddEnemy::Instance;
  if (!ItemTemplate || !Content || !spawner) return;
  auto data = bounded_json::Parse(scene().resources.ReadText(heroData));
  if (!data.is_object()) {
    Log::Warn("Shop: " + heroData + " is not a JSON object; every hero keeps the card's stats");
    data = nlohmann::json::object();
  }
  const auto& faces = spawner->ListSpritePlayer;
  const float left = -spacing * static_cast<float>(faces.size() - 1) / 2.f;
  for (size_t i = 0; i < faces.size(); ++i) {
    if (!faces[i]) continue;
    GameObject& o = scene().Instantiate(*ItemTemplate, {0, 0, 0}, Content);
    if (auto* r = o.GetComponent<RectTransform>())
      r->SetAnchoredPosition({left + spacing * static_cast<float>(i), 0});
    auto* card = o.GetComponent<UIItemCharacter>();
    if (!card) continue;
    o.name = "Item" + faces[i]->name;
    card->idHero = static_cast<int>(i);
    card->heroName = faces[i]->name;
    if (card->nameCharacter) card->nameCharacter->text = faces[i]->name;
    if (card->ImItem) card->ImItem->sprite = faces[i];
    // The designer's numbers for this hero, through the card's own field table.
    if (auto it = data.find(faces[i]->name); it != data.end()) ApplyHeroStats(*it, *card);
    card->changed = [this] { RefreshAll(); };
    ListItem.push_back(card);
  }
}

void LoadAllItemCharacter::ApplyHeroStats(const nlohmann::json& stats, UIItemCharacter& card) {
  if (!stats.is_object()) return;
  for (auto& [field, value] : stats.items()) {
    const auto* e = card.Fields().Find(field);
    if (!e || !e->writable || !e->set(card, value))
      Log::Warn("Shop: bad hero value " + card.heroName + "." + field);
  }
}

void LoadAllItemCharacter::RefreshAll() {
  for (auto* card : ListItem) card->LoadState();
  if (txtGold) txtGold->text = std::to_string(scene().settings.GetInt(KeySave::Gold, 0));
  if (txtGem) txtGem->text = std::to_string(scene().settings.GetInt(KeySave::Gem, 0));
}

}  // namespace arena
