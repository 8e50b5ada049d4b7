// The player's fighter wears the face and knife whose numbers the menu saved.
#include "fighters/MatchLink.h"
#include "fighters/PlayerControlOffline.h"
#include "platform/core/ColorText.h"
#include "platform/core/Scene.h"
#include "platform/render/SpriteRenderer.h"
#include "profile/KeySave.h"

namespace arena {

void PlayerControlOffline::GetSprite() {
  auto* lists = MatchLink::board;
  if (!lists) return;
  const int face = scene().settings.GetInt(KeySave::idSpriteFace, 0);
  const int knife = scene().settings.GetInt(KeySave::idSpriteKnife, 0);
  // A number outside its list (a shortened list, a damaged file) takes the first sprite.
  if (imBody && lists->HasHeroSprites()) imBody->sprite = lists->RandomSpriteHeroes(face);
  if (lists->HasKnifeSprites()) {
    const Sprite* blade = lists->RandomSpriteKnife(knife);
    if (imPunchLeft) imPunchLeft->sprite = blade;
    if (imPunchRight) imPunchRight->sprite = blade;
  }
}

Color PlayerControlOffline::GetSaveColor(const std::string& text) { return ParseColorText(text); }

}  // namespace arena
