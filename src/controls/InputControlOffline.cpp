#include "controls/InputControlOffline.h"

#include <string>

#include "controls/ControlLink.h"
#include "controls/FighterInput.h"
#include "controls/KeyTag.h"
#include "platform/core/FieldTableBuilder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace arena {

namespace {

void PlayClick() {
  if (ControlLink::playClick) ControlLink::playClick();
}

void Show(Image* cover, bool shown) {
  if (cover && cover->gameObject().activeSelf() != shown) cover->gameObject().SetActive(shown);
}

}  // namespace

const FieldTable& InputControlOffline::Fields() const {
  using I = InputControlOffline;
  static const FieldTable t =
      FieldTable::Of<I>()
          .Getter("Instance", [](const I&) { return fields::ToJson(Instance); })
          .Field("Player", &I::Player)
          .Field("arrSkill", &I::arrSkill)
          .Field("btSkill4", &I::btSkill4)
          .Field("btAttack", &I::btAttack)
          .Field("txtSkill1", &I::txtSkill1)
          .Field("txtSkill2", &I::txtSkill2)
          .Field("txtSkill3", &I::txtSkill3)
          .Field("txtSkill4", &I::txtSkill4)
          .Field("timeSkill1", &I::timeSkill1)
          .Field("timeSkill2", &I::timeSkill2)
          .Field("timeSkill3", &I::timeSkill3)
          .Field("timeSkill4", &I::timeSkill4)
          .Field("tempSkill1", &I::tempSkill1)
          .Field("tempSkill2", &I::tempSkill2)
          .Field("tempSkill3", &I::tempSkill3)
          .Field("tempSkill4", &I::tempSkill4)
          .Field("imHideSkill1", &I::imHideSkill1)
          .Field("imHideSkill2", &I::imHideSkill2)
          .Field("imHideSkill3", &I::imHideSkill3)
          .Field("imHideSkill4", &I::imHideSkill4);
  return t;
}

void InputControlOffline::Awake() { Instance = this; }

InputControlOffline::~InputControlOffline() {
  if (Instance == this) Instance = nullptr;
}

void InputControlOffline::Start() {
  LoadAllImageUI();
  GetPlayer();
  if (btAttack) btAttack->AddListener([this] { ClickAttack(); });
}

void InputControlOffline::Update() { TimeCountDown(); }

void InputControlOffline::GetPlayer() {
  auto players = scene().FindGameObjectsWithTag(KeyTag::Player);
  if (!players.empty()) Player = players.front();
}

FighterInput* InputControlOffline::Fighter() {
  if (!Player) GetPlayer();
  return Player ? InputOf(*Player) : nullptr;
}

FighterInput* InputControlOffline::InputOf(const GameObject& player) {
  if (!input_ || inputOf_ != player.id()) {
    input_ = FighterInput::Of(player);
    inputOf_ = player.id();
  }
  return input_;
}

void InputControlOffline::ClickAttack() {
  // Before the fighter is known a press only looks for it.
  if (!Player)
    GetPlayer();
  else if (auto* fighter = InputOf(*Player))
    fighter->Attack();
  PlayClick();
}

void InputControlOffline::FireSkill(float& remaining, float length, Image* cover, const char* line,
                                    void (FighterInput::*skill)()) {
  if (remaining <= 0) {
    if (auto* fighter = Fighter()) {
      Log::Info(line);
      (fighter->*skill)();
      Show(cover, true);
      remaining = length;
    }
  }
  // Every press clicks, also while the skill recharges.
  PlayClick();
}

void InputControlOffline::ClickSkill1() {
  FireSkill(tempSkill1, timeSkill1, imHideSkill1, "PostEvent Skill1", &FighterInput::Skill1);
}

void InputControlOffline::ClickSkill2() {
  FireSkill(tempSkill2, timeSkill2, imHideSkill2, "PostEvent Skill2", &FighterInput::Skill2);
}

void InputControlOffline::ClickSkill3() {
  FireSkill(tempSkill3, timeSkill3, imHideSkill3, "PostEvent Skill3", &FighterInput::Skill3);
}

void InputControlOffline::ClickHidePlayer() {
  Log::Info("Post Event Hide Player");
  if (auto* fighter = Fighter()) fighter->SkillHidePlayer();
}

void InputControlOffline::ClickShieldPlayer() {
  Log::Info("Post Event Shield Player");
  if (auto* fighter = Fighter()) fighter->SkillShield();
}

void InputControlOffline::ClickDoubleSpeed() {
  if (auto* fighter = Fighter()) fighter->SkillDoubleSpeed();
}

void InputControlOffline::ClickXviewCam() {
  if (auto* fighter = Fighter()) fighter->SkillXview();
}

void InputControlOffline::ClickSkillHealth() {
  if (auto* fighter = Fighter()) fighter->SkillHealth();
}

void InputControlOffline::CountDown(float& remaining, Text* number, Image* cover) {
  if (remaining >= 0) {
    remaining -= time().deltaTime;
    // Truncated toward zero: the last fraction of a second still reads "0".
    if (number) number->text = std::to_string(static_cast<int>(remaining));
  } else {
    Show(cover, false);
  }
}

void InputControlOffline::TimeCountDown() {
  CountDown(tempSkill1, txtSkill1, imHideSkill1);
  CountDown(tempSkill2, txtSkill2, imHideSkill2);
  CountDown(tempSkill3, txtSkill3, imHideSkill3);
  CountDown(tempSkill4, txtSkill4, imHideSkill4);
}

void InputControlOffline::DeleteData() {
  scene().settings.DeleteAll();
  scene().settings.Save();
}

void InputControlOffline::LoadAllImageUI() {
  arrSkill = scene().resources.LoadAllSprites("UI/BTSkill");
}

void InputControlOffline::SetImageUI(const std::string& name) {
  Log::Info("SetIMGUI :" + name + " in arrimg " + std::to_string(arrSkill.size()));
  for (const Sprite* s : arrSkill)
    if (s && s->name == name) Log::Info("SetIM btSkill4:" + name + "  " + s->name);
}

void InputControlOffline::DelayImageUI(const std::string& name) {
  Delay(1.f, [this, name] { SetImageUI(name); });
}

}  // namespace arena
