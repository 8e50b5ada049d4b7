/*
 * Fills the arena with bots and food and keeps the player's quest and level. Update runs two
 * countdowns that spawn at random points inside bounds, which Start has read from the arena's
 * corners half a second later. ClickPlay and ClickBackHome swap the menu and control canvases, and
 * ClickPlay also dresses the player's fighter in the saved hero's numbers. ChangeInforQuest steps
 * the stored quest, then CheckWin raises the stored level. The settings hold the true quest and
 * level: both are read afresh before a change, and the members are copies.
 */
#include "match/AutoAddEnemy.h"

#include <algorithm>
#include <limits>

#include "ads/AdsManager.h"
#include "fighters/EnemyControl.h"
#include "fighters/MatchLink.h"
#include "fighters/PlayerControlOffline.h"
#include "match/DesignMapControl.h"
#include "match/MatchResult.h"
#include "match/SoundManager.h"
#include "platform/core/FieldTableBuilder.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "profile/HeroStats.h"
#include "profile/HeroStore.h"
#include "profile/KeySave.h"

namespace arena {

const FieldTable& AutoAddEnemy::Fields() const {
  // Built once, on the first call; the entries are member pointers, so one table serves every
  // instance.
  static const FieldTable t =
      FieldTable::Of<AutoAddEnemy>()
          .Field("ListNamePlayer", &AutoAddEnemy::ListNamePlayer)
          .Field("ListSpriteFood", &AutoAddEnemy::ListSpriteFood)
          .Field("ListSpritePlayer", &AutoAddEnemy::ListSpritePlayer)
          .Field("ListSpriteKnife", &AutoAddEnemy::ListSpriteKnife)
          .Field("EnemyTemplate", &AutoAddEnemy::EnemyTemplate)
          .Field("FoodTemplate", &AutoAddEnemy::FoodTemplate)
          .Field("ParentEnemy", &AutoAddEnemy::ParentEnemy)
          .Field("ParentFood", &AutoAddEnemy::ParentFood)
          .Field("EFAddEnemy", &AutoAddEnemy::EFAddEnemy)
          .Field("MaxX", &AutoAddEnemy::MaxX)
          .Field("MaxY", &AutoAddEnemy::MaxY)
          .Field("MinX", &AutoAddEnemy::MinX)
          .Field("MinY", &AutoAddEnemy::MinY)
          .Field("timeAddEnemy", &AutoAddEnemy::timeAddEnemy)
          .Field("timeAddFood", &AutoAddEnemy::timeAddFood)
          .Getter("inforQuest",
                  [](const AutoAddEnemy& a) {
                    // With exceptions turned off, text that does not parse gives a discarded value
                    // instead of throwing.
                    return nlohmann::json::parse(a.inforQuest.ToJson(), nullptr, false);
                  })
          .Field("LevelPlay", &AutoAddEnemy::LevelPlay)
          .Field("txtLevel", &AutoAddEnemy::txtLevel)
          .Field("CanvastMenu", &AutoAddEnemy::CanvastMenu)
          .Field("CanvastControl", &AutoAddEnemy::CanvastControl)
          .Field("txtname1", &AutoAddEnemy::txtname1)
          .Field("txtname2", &AutoAddEnemy::txtname2)
          .Field("txtname3", &AutoAddEnemy::txtname3)
          .Field("txtnamePlayer", &AutoAddEnemy::txtnamePlayer)
          .Field("txtScore1", &AutoAddEnemy::txtScore1)
          .Field("txtScore2", &AutoAddEnemy::txtScore2)
          .Field("txtScore3", &AutoAddEnemy::txtScore3)
          .Field("txtScorePlayer", &AutoAddEnemy::txtScorePlayer)
          .Field("btMenu", &AutoAddEnemy::btMenu);
  return t;
}

// Publishes this object under both pointers; the latest spawner to wake takes them over.
void AutoAddEnemy::Awake() {
  Instance = this;
  MatchLink::board = this;
  WatchFrames();
}

// Clears a pointer only while it still names this object, so a spawner that registered later stays
// reachable.
AutoAddEnemy::~AutoAddEnemy() {
  if (Instance == this) Instance = nullptr;
  if (MatchLink::board == this) MatchLink::board = nullptr;
}

void AutoAddEnemy::Start() {
  // The names must be listed before the first bot spawns, or it would get an empty one.
  InitRandomName();
  // With the default timers (food 1 s, bots 2 s) the bounds are normally in place before anything
  // spawns.
  Delay(0.5f, [this] { DelayReadBounds(); });
  GetInforQuest();
  ShowLevel();
  if (CanvastMenu) CanvastMenu->SetActive(true);
  if (CanvastControl) CanvastControl->SetActive(false);
  if (btMenu) btMenu->AddListener([this] { ClickBackHome(); });
}

// Pulls each side in by 2 units: corners at 20 and -20 give a range of 18 to -18. The arena must
// be over 4 units across, or minimum and maximum swap. Without corners the bounds keep the values
// they had.
void AutoAddEnemy::DelayReadBounds() {
  auto* corners = DesignMapControl::Instance;
  if (!corners || !corners->MaxPos || !corners->MinPos) {
    Log::Warn("AutoAddEnemy: no arena corners; spawning at the origin");
    return;
  }
  Vec3 max = corners->MaxPos->position(), min = corners->MinPos->position();
  MaxX = max.x - 2;
  MinX = min.x + 2;
  MaxY = max.y - 2;
  MinY = min.y + 2;
}

void AutoAddEnemy::Update() {
  const float dt = time().deltaTime;
  timeAddEnemy -= dt;
  if (timeAddEnemy < 0) {
    timeAddEnemy = 2.0f;
    RandomEnemy();
  }
  timeAddFood -= dt;
  // While the food is at its limit the timer runs on below zero, so a batch drops on the first
  // frame with room. The limit is tested once per batch: 99 pieces still get 7 more, making 106.
  if (timeAddFood < 0 && ParentFood && ParentFood->childCount() < kFoodLimit) {
    timeAddFood = scene().random.Range(1.1f, 1.5f);
    for (int i = 0; i < kFoodBatch; ++i) AddFood();
  }
}

void AutoAddEnemy::InitRandomName() {
  // Appends, so names already in the list stay and a second call would double these.
  for (int i = 1; i <= 100; ++i) ListNamePlayer.push_back("电脑" + std::to_string(i));
}

namespace {
template <class T>
T PickFrom(Random& random, const std::vector<T>& list) {
  // An empty list gives an empty name or a null sprite, depending on T.
  if (list.empty()) return T{};
  return list[static_cast<size_t>(random.Range(0, static_cast<int>(list.size())))];
}
// With 5 entries, id 4 gives the last one, while 5 and -1 both give entry 0.
template <class T>
T AtOrFirst(const std::vector<T>& list, int id) {
  if (list.empty()) return T{};
  // Negative ids never come from the game; they take the first entry like any bad id.
  if (id < 0 || static_cast<size_t>(id) >= list.size()) return list.front();
  return list[static_cast<size_t>(id)];
}
}  // namespace

std::string AutoAddEnemy::RandomNamePlayer() { return PickFrom(scene().random, ListNamePlayer); }

std::string AutoAddEnemy::RandomFreeName() {
  auto taken = [this](const std::string& n) {
    if (!ParentEnemy) return false;
    // A destroyed bot may still be listed as a child; skipping it frees its name at once.
    for (Transform* t : ParentEnemy->children())
      if (!t->gameObject().destroyed() && t->gameObject().name == n) return true;
    return false;
  };
  // Eight live bots among a hundred names: a redraw is rare and a second one rarer still.
  constexpr int kMaxDraws = 64;
  std::string n = RandomNamePlayer();
  // The first draw counts, so at most 63 redraws follow; after that a name already taken is
  // returned.
  for (int i = 1; i < kMaxDraws && taken(n); ++i) n = RandomNamePlayer();
  return n;
}
const Sprite* AutoAddEnemy::RandomSprite() { return PickFrom(scene().random, ListSpriteFood); }
const Sprite* AutoAddEnemy::RandomSpriteHeroes() {
  return PickFrom(scene().random, ListSpritePlayer);
}
const Sprite* AutoAddEnemy::RandomSpriteKnife() {
  return PickFrom(scene().random, ListSpriteKnife);
}
const Sprite* AutoAddEnemy::RandomSpriteHeroes(int id) { return AtOrFirst(ListSpritePlayer, id); }
const Sprite* AutoAddEnemy::RandomSpriteKnife(int id) { return AtOrFirst(ListSpriteKnife, id); }

// x is drawn before y, and z is fixed at -1.
Vec3 AutoAddEnemy::RandomPos() {
  float x = scene().random.Range(MinX, MaxX);
  float y = scene().random.Range(MinY, MaxY);
  return {x, y, -1};
}

void AutoAddEnemy::RandomEnemy() {
  // Counts all children: with 7 an eighth is added, with 8 none.
  if (ParentEnemy && ParentEnemy->childCount() <= kMaxBotsBeforeAdd) AddEnemy();
}

// Has no cap of its own; RandomEnemy checks the crowd first.
void AutoAddEnemy::AddEnemy() {
  if (!EnemyTemplate || !ParentEnemy) return;
  Vec3 p = RandomPos();
  GameObject& bot = scene().Instantiate(*EnemyTemplate, p, nullptr);
  bot.transform().SetParent(ParentEnemy, true);
  std::string n = RandomFreeName();
  auto* brain = bot.GetComponent<EnemyControl>();
  if (brain) brain->SetName(n);
  // Drawn into locals so that the face comes before the knife; as arguments of one call their
  // order would be unspecified.
  const Sprite* face = RandomSpriteHeroes();
  const Sprite* knife = RandomSpriteKnife();
  if (brain) brain->SetSpriteEnemy(face, knife);
  // RandomFreeName compares object names, so without this the next bot could draw the same one.
  bot.name = n;
}

void AutoAddEnemy::AddFood() {
  if (!FoodTemplate || !ParentFood) return;
  Vec3 p = RandomPos();
  GameObject& food = scene().Instantiate(*FoodTemplate, p, nullptr);
  food.transform().SetParent(ParentFood, true);
  // Overwrites the template's sprite even with null, when ListSpriteFood is empty.
  if (auto* r = food.GetComponent<SpriteRenderer>()) r->sprite = RandomSprite();
}

GameObject* AutoAddEnemy::AddEFStartEnemy() {
  if (!EFAddEnemy) return nullptr;
  return &scene().Instantiate(*EFAddEnemy, transform().position(), nullptr);
}

void AutoAddEnemy::GetInforQuest() {
  // With no quest stored, the member keeps its present value.
  if (auto q = InforQuest::Load(scene().settings)) inforQuest = *q;
}

void AutoAddEnemy::ChangeInforQuest(typeEnemy type) {
  // The step goes into the stored quest, not into the copy read at launch: the quest
  // panel draws and pays from that same record, so a kill never writes back a quest
  // that was claimed or replaced meanwhile. With no quest stored there is nothing to count.
  if (auto stored = InforQuest::Load(scene().settings)) {
    inforQuest = *stored;
    // Progress stops at the goal: 4 of 5 becomes 5, and a further match leaves it at 5.
    if (inforQuest.Enemy == type && inforQuest.Progress < inforQuest.Mision)
      inforQuest.Progress += 1;
    inforQuest.Store(scene().settings);
  }
  // Runs on every call, whatever the type and even with no quest stored.
  CheckWin();
}

namespace {

/// The label has room for four digits: a damaged level reads as the nearest one it shows.
constexpr int kMaxLevelPlay = 9999;

int ReadLevelPlay(const Settings& settings) {
  const int stored = settings.GetInt(KeySave::LevelPlay, 1);
  // A stored -3 reads as 1 and 12000 as 9999; the setting itself is not rewritten here.
  const int level = std::clamp(stored, 1, kMaxLevelPlay);
  static int told = 0;  // once per damaged value, not at every kill
  if (level != stored && told != stored) {
    told = stored;
    Log::Warn("Settings: \"" + KeySave::LevelPlay + "\" holds " + std::to_string(stored) +
              ", not a level from 1 to " + std::to_string(kMaxLevelPlay) + "; it reads as " +
              std::to_string(level));
  }
  return level;
}

}  // namespace

void AutoAddEnemy::CheckWin() {
  // From the stored level too, so a wipe starts the count again at 1.
  const int stored = ReadLevelPlay(scene().settings);
  // The level read is at most 9999, so adding 1 cannot overflow, and the cap holds it there.
  LevelPlay = std::min(stored + 1, kMaxLevelPlay);
  scene().settings.SetInt(KeySave::LevelPlay, LevelPlay);
  scene().settings.Save();
}

void AutoAddEnemy::ShowLevel() {
  LevelPlay = ReadLevelPlay(scene().settings);
  if (txtLevel) txtLevel->SetKey("Level", {std::to_string(LevelPlay)});
}

void AutoAddEnemy::ClickPlay() {
  if (CanvastMenu) CanvastMenu->SetActive(false);
  if (CanvastControl) CanvastControl->SetActive(true);
  if (auto* player = PlayerControlOffline::Instance) {
    // The hero's numbers go in before ResetPlayer, so the reset runs with them already set.
    WearHeroStats(*player);
    player->ResetPlayer();
  }
  if (MatchResult::Instance) MatchResult::Instance->StartMatch();
  transform().SetLocalScale({1.5f, 1.5f, 1.5f});
}

void AutoAddEnemy::WearHeroStats(PlayerControlOffline& player) {
  // The worn hero is the saved face; its card's numbers, at its level, are the fighter's.
  const Sprite* face = RandomSpriteHeroes(scene().settings.GetInt(KeySave::idSpriteFace, 0));
  // With no hero sprites the fighter keeps the numbers it had.
  if (!face) return;
  const HeroStats stats = ReadHeroStats(scene().resources, kHeroDataFile, face->name,
                                        HeroStore::LevelOf(scene().settings, face->name));
  // Damage goes first, then health, the reverse of the order in the method's name.
  player.LoadHealthDamage(stats.Damage, stats.Health);
  // Both are set because RestoreSpeedLater copies defaultSpeed back into Speed; Speed alone would
  // be lost after a speed skill.
  player.defaultSpeed = player.Speed = stats.Speed;
}

bool AutoAddEnemy::MenuShown() const { return CanvastMenu && CanvastMenu->activeSelf(); }

// Only swaps the canvases: Update does not look at the menu, so bots and food keep spawning behind
// it.
void AutoAddEnemy::ClickBackHome() {
  if (SoundManager::Instance) SoundManager::Instance->PlayAudio(SoundManager::Instance->AudClick);
  AdsManager::RequestBreak();
  if (CanvastMenu) CanvastMenu->SetActive(true);
  if (CanvastControl) CanvastControl->SetActive(false);
}

}  // namespace arena
