#include "menu/MenuControl.h"

#include <vector>

#include "ads/AdMander.h"
#include "ads/AdsManager.h"
#include "ads/RewardOperations.h"
#include "fighters/PlayerControlOffline.h"
#include "match/AutoAddEnemy.h"
#include "match/GameControlMap2.h"
#include "match/SoundManager.h"
#include "menu/GoldGemControl.h"
#include "platform/core/FieldTableBuilder.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Utf8.h"
#include "platform/net/HttpSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "profile/HeroStore.h"
#include "profile/KeySave.h"
#include "profile/SavedName.h"

namespace arena {

const FieldTable& MenuControl::Fields() const {
  static const FieldTable t = FieldTable::Of<MenuControl>()
                                  .Field("inputName", &MenuControl::inputName)
                                  .Field("btPlayGame", &MenuControl::btPlayGame)
                                  .Field("PanelVideos", &MenuControl::PanelVideos)
                                  .Field("btClosePanelVideos", &MenuControl::btClosePanelVideos)
                                  .Field("btRandomSprite", &MenuControl::btRandomSprite)
                                  .Field("imFace", &MenuControl::imFace)
                                  .Field("imKnifeLeft", &MenuControl::imKnifeLeft)
                                  .Field("imKnifeRight", &MenuControl::imKnifeRight)
                                  .Field("timeUrl", &MenuControl::timeUrl);
  return t;
}

void MenuControl::Awake() {
  if (btPlayGame) btPlayGame->AddListener([this] { ClickPlayGame(); });
  if (btClosePanelVideos) btClosePanelVideos->AddListener([this] { ClickClosePanelVideos(); });
  if (btRandomSprite) btRandomSprite->AddListener([this] { ClickRandomSprire(); });
  // The free gift's video pays out through the channel bridge, which runs what we list here.
  RegisterRewardOperation(
      {"MenuControl", "GetRandomSprite", false,
       [](Component& c, std::string_view) { static_cast<MenuControl&>(c).GetRandomSprite(); }});
  GameControlMap2::PlayAgain = [this] { ClickPlayGame(); };
  Instance = this;
}

MenuControl::~MenuControl() {
  if (Instance == this) {
    Instance = nullptr;
    GameControlMap2::PlayAgain = nullptr;
  }
}

void MenuControl::Start() {
  GetOldName();
  GetoldSpriteSprire();
  scene().time.timeScale = 0;
}

void MenuControl::OnEnable() {
  // Back from a match: the level its kills earned.
  if (started() && AutoAddEnemy::Instance) AutoAddEnemy::Instance->ShowLevel();
}

void MenuControl::ClickPlayGame() {
  AdMander::Report("Play");
  scene().time.timeScale = 1;
  auto* flow = GameControlMap2::Instance;
  if (flow && flow->PanelFail) flow->PanelFail->SetActive(false);
  if (SoundManager::Instance) SoundManager::Instance->PlayAudio(SoundManager::Instance->AudClick);
  if (AutoAddEnemy::Instance) AutoAddEnemy::Instance->ClickPlay();
  if (PlayerControlOffline::Instance) PlayerControlOffline::Instance->SetPlayername();
}

void MenuControl::GetOldName() {
  if (!inputName || !inputName->placeholder) return;
  if (scene().settings.HasKey(KeySave::PlayerName))
    inputName->placeholder->text = ReadPlayerName(scene().settings, "");
  else
    inputName->placeholder->SetKey("EnterYourName");
}

void MenuControl::GetoldSpriteSprire() {
  ShowSkin(scene().settings.GetInt(KeySave::idSpriteFace, 0),
           scene().settings.GetInt(KeySave::idSpriteKnife, 0));
}

void MenuControl::ShowSkin(int face, int knife) {
  auto* spawner = AutoAddEnemy::Instance;
  if (!spawner) return;
  if (imFace) imFace->sprite = spawner->RandomSpriteHeroes(face);
  if (imKnifeLeft) imKnifeLeft->sprite = spawner->RandomSpriteKnife(knife);
  if (imKnifeRight) imKnifeRight->sprite = spawner->RandomSpriteKnife(knife);
}

void MenuControl::CheckUserName() {
  if (!inputName) return;
  // The name rule counts UTF-16 units (letters beyond the BMP count two).
  if (utf8::Utf16Length(inputName->text) < 3) {
    inputName->text = "Tamberlo";
    return;
  }
  scene().settings.SetString(KeySave::PlayerName, inputName->text);
  scene().settings.Save();
}

void MenuControl::ClickRandomSprire() {
  // The reward video comes from the host's channel SDK; without the bridge no skin is given.
  if (!AdMander::Instance) return Log::Info("No channel bridge: no reward video");
  AdMander::Instance->ShowReward("GetRandomSprite", "MenuControl", gameObject());
}

void MenuControl::GetRandomSprite() {
  Log::Info("11");
  auto* spawner = AutoAddEnemy::Instance;
  if (!spawner) return;
  // The face comes from the heroes the player owns (the first is always owned): a reward
  // video does not hand out what the shop sells. Every knife is free.
  std::vector<int> owned;
  const auto& faces = spawner->ListSpritePlayer;
  for (size_t i = 0; i < faces.size(); ++i)
    if (faces[i] && HeroStore::IsOwned(scene().settings, faces[i]->name, i == 0))
      owned.push_back(static_cast<int>(i));
  int face = owned.empty() ? 0 : owned[scene().random.Range(0, static_cast<int>(owned.size()))];
  scene().settings.SetInt(KeySave::idSpriteFace, face);
  int knife = scene().random.Range(0, static_cast<int>(spawner->ListSpriteKnife.size()));
  scene().settings.SetInt(KeySave::idSpriteKnife, knife);
  scene().settings.Save();
  ShowSkin(face, knife);
  if (PlayerControlOffline::Instance) PlayerControlOffline::Instance->GetSprite();
}

void MenuControl::ClickShowPanelVIdeos() {
  if (PanelVideos) PanelVideos->SetActive(true);
}

void MenuControl::ClickClosePanelVideos() {
  if (PanelVideos) PanelVideos->SetActive(false);
}

void MenuControl::ClickShowRewardADS() {
  if (AdsManager::Instance) AdsManager::Instance->ShowRewardVideo();
  if (PanelVideos) PanelVideos->SetActive(false);
}

void MenuControl::Pause() { scene().time.timeScale = 0; }
void MenuControl::Resume() { scene().time.timeScale = 1; }

void MenuControl::ClearCache() {
  scene().settings.DeleteAll();
  scene().settings.Save();
}

void MenuControl::AddGoldGemTesst() {
  scene().settings.SetInt(KeySave::Gold, 10000);
  scene().settings.SetInt(KeySave::Gem, 5000);
  scene().settings.Save();
  if (GoldGemControl::Instance) GoldGemControl::Instance->Refresh();
}

void MenuControl::SaveRegion(const std::string& code) {
  scene().settings.SetString(Region::OldRegion, code);
  scene().settings.Save();
}

void MenuControl::GetTime() {
  // The answer arrives on a later frame; whatever came back (or nothing) is logged.
  scene().System<HttpSystem>().client().Get(timeUrl, [](int, long, std::string body) {
    Log::Info("Time on the server is now: " + body);
  });
}

}  // namespace arena
