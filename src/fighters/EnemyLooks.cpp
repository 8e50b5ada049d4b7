// A bot's looks: the face and knife the spawner picked, or a named character sheet.
#include "fighters/EnemyControl.h"
#include "platform/core/ColorText.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/SpriteRenderer.h"

namespace arena {

void EnemyControl::SetSpriteEnemy(const Sprite* face, const Sprite* knife) {
  if (imBody) imBody->sprite = face;
  // A face that names no hero (a character sheet's head) keeps the hero the bot had.
  if (face)
    if (auto hero = TypeEnemyFromName(face->name)) heroType = *hero;
  if (imPunchLeft) imPunchLeft->sprite = knife;
  if (imPunchRight) imPunchRight->sprite = knife;
}

void EnemyControl::LoadImagePlayer(const std::string& characterName) {
  const std::string path = "Character/" + characterName;
  Log::Info("url Player:" + path);
  _IMcharracter = scene().resources.LoadAllSprites(path);
  SetIMforGameob(imBody, "Head");
  SetIMforGameob(imPunchLeft, "PunchLeft");
  SetIMforGameob(imPunchRight, "PunchRight");
}

void EnemyControl::SetIMforGameob(SpriteRenderer* renderer, const std::string& spriteName) {
  if (!renderer) return;
  for (const Sprite* s : _IMcharracter) {
    if (s && s->name == spriteName) {
      renderer->sprite = s;
      return;
    }
  }
}

Color EnemyControl::GetSaveColor(const std::string& text) { return ParseColorText(text); }

}  // namespace arena
