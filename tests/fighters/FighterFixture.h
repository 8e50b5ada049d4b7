/*
 * Builds a small match and lets a test drive it frame by frame. The constructor makes the
 * controllers first, because the fighters take their sprites and effects from them, then the
 * player and any bots, and ends with one tick. After that a test adds bots, sets their fields,
 * advances time with Frame or Run and reads the results from the scene, the log and the recorded
 * sounds. The log and the audio hook are shared by the whole process, so only one arena should be
 * alive at a time.
 */
#pragma once
// A minimal arena for the fighter tests: the match controllers (spawner, match
// flow with stub effect templates, sound holder, camera follower, corners, HUD
// and a joystick the test steers by hand), the player's fighter and bots built
// from the real templates. Stub effects are plain objects named after their kind,
// so a test counts them by name. The spawner's timers are parked unless a test
// wants them.
#include <memory>
#include <string>
#include <vector>

#include "controls/InputControlOffline.h"
#include "controls/Joystick.h"
#include "fighters/EFChangeHealth.h"
#include "fighters/EnemyControl.h"
#include "fighters/HealthPlayer.h"
#include "fighters/PlayerControlOffline.h"
#include "fighters/PunchEnemy.h"
#include "fighters/PunchPlayerOffline.h"
#include "match/AutoAddEnemy.h"
#include "match/CameraControl.h"
#include "match/DesignMapControl.h"
#include "match/GameControlMap2.h"
#include "match/SoundManager.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Camera.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scene/FighterTemplates.h"
#include "scene/SceneParts.h"

namespace arena::test {

// Tests turn seconds into frames with this step, so a run of one second is 60 ticks.
constexpr float kFrame = 1.f / 60.f;

/// Every one-shot the sound holder plays, by clip name.
struct SoundLog {
  SoundLog() {
    // The hook is static and keeps a pointer to this object, so the log must stay where it was
    // built. The volume is ignored; a sound counts however quiet it is.
    AudioSource::backend = [this](const AudioClip& c, float) { played.push_back(c.name); };
  }
  // Clears the hook so that a sound played later does not write into a log that is gone.
  ~SoundLog() { AudioSource::backend = nullptr; }
  int Count(const std::string& name) const {
    int n = 0;
    for (const auto& p : played) n += p == name;
    return n;
  }
  std::vector<std::string> played;
};

struct FighterArena {
  /// Arena corners (the walls would stand just outside; there are none here).
  static constexpr float kHalfWidth = 20.f, kHalfHeight = 12.f;

  // The fixed default seed makes random choices repeat from run to run; tests that need variety
  // pass their own.
  explicit FighterArena(int botCount = 0, uint64_t seed = 7) : scene(Config(seed)) {
    Log::SetEcho(false);
    // Lines left by an earlier arena would otherwise be included in LogCount.
    Log::Clear();
    BuildControllers();
    player = BuildPlayerFighter(scene, looks).GetComponent<PlayerControlOffline>();
    // Bots line up at (8, 8), (12, 8) and so on, the nearest about 11 units from the player and so
    // outside the chase range.
    for (int i = 0; i < botCount; ++i) AddBot({8.f + 4.f * static_cast<float>(i), 8.f, -1});
    scene.AwakePending();
    // The player and these bots have had their first frame when a test begins. A bot added later
    // has not, so fields set between AddBot and the next Frame are in place when its brain first
    // runs.
    Frame();
  }

  static SceneConfig Config(uint64_t seed) {
    SceneConfig c;
    c.seed = seed;
    return c;
  }

  /// A bot made the way the spawner makes one, at a chosen point.
  EnemyControl& AddBot(Vec3 at) {
    GameObject& o = scene.Instantiate(*botPrefab, at, nullptr);
    // Joining the spawner's parent puts the bot among those BotsAlive counts; the true keeps it at
    // the chosen world position.
    o.transform().SetParent(spawner->ParentEnemy, true);
    auto* bot = o.GetComponent<EnemyControl>();
    // Numbering starts at Bot1 and includes the bots made by the constructor.
    const std::string name = "Bot" + std::to_string(++botsMade);
    bot->SetName(name);
    // Entry 0 of both lists is the player's look, so the bot takes others. The lists need at least
    // two heroes and three knives.
    bot->SetSpriteEnemy(spawner->ListSpritePlayer[1], spawner->ListSpriteKnife[2]);
    o.name = name;
    // Entries are not taken out when a bot dies, so use one only while its bot is still in the
    // scene.
    bots.push_back(bot);
    return *bot;
  }

  /// A bot past its arrival: shown, spawn shield down, standing still and doing
  /// nothing on its own, so the test makes every move.
  EnemyControl& ReadyBot(Vec3 at) {
    EnemyControl& bot = AddBot(at);
    // Parked before the frame below, or the bot could punch, use a skill or start a chase in its
    // very first update.
    bot.temptimeAttack = bot.temptimeSkill1 = bot.temptimeSkill2 = 1e6f;
    bot.timeAutoSkill = bot.TimeCheckTarget = 1e6f;
    bot.defaultSpeed = 0;
    Frame();
    // A new bot still has its shield after the first frame, so it is lowered here, once that frame
    // is over.
    bot.isShield = false;
    // Left alone, the rig and the label would stay hidden for about a second; showing them here
    // saves each test that wait.
    if (bot.Container) bot.Container->SetActive(true);
    if (bot.HealthControl) bot.HealthControl->gameObject().SetActive(true);
    return bot;
  }

  void Frame(float dt = kFrame) { scene.Tick(dt); }
  void Run(float seconds) {
    // Rounds to the nearest frame. A quotient such as 11.999 for 0.2 seconds would otherwise be
    // cut to 11 frames instead of 12.
    const int frames = static_cast<int>(seconds / kFrame + 0.5f);
    for (int i = 0; i < frames; ++i) Frame();
  }
  void Steer(float x, float y) {
    // The values hold until the next call, as the joystick component is disabled and does not
    // reset them.
    joy->xValue = x;
    joy->yValue = y;
  }
  int Count(const std::string& name) const { return scene.CountNamed(name); }
  int BotsAlive() const { return spawner->ParentEnemy->childCount(); }
  /// Lines logged since the fixture was built (or last cleared) that start with `prefix`.
  static int LogCount(const std::string& prefix) {
    int n = 0;
    // A search that may match only at position 0 is a test for the prefix, so text found later in
    // a line does not count.
    for (const auto& l : Log::Lines()) n += l.rfind(prefix, 0) == 0;
    return n;
  }
  float RigAngle() const { return player->Container->transform().localEulerAngles.z; }
  /// The last made object of that name; `dying` also finds one removed this frame.
  GameObject* Newest(const std::string& name, bool dying = false) const {
    // The loop does not stop at a match: each later one replaces it, so the last in the scene's
    // list is returned, or null if there is none.
    GameObject* found = nullptr;
    for (const auto& o : scene.objects())
      if ((dying || !o->destroyed()) && o->name == name) found = o.get();
    return found;
  }

  // Declared before the scene, so it is built first and destroyed last, and the audio hook stays
  // valid for the scene's whole life.
  SoundLog sounds;
  Scene scene;
  AutoAddEnemy* spawner = nullptr;
  GameControlMap2* flow = nullptr;
  SoundManager* soundHolder = nullptr;
  CameraControl* follow = nullptr;
  Camera* camera = nullptr;
  InputControlOffline* hud = nullptr;
  Joystick* joy = nullptr;
  PlayerControlOffline* player = nullptr;
  std::vector<EnemyControl*> bots;
  FighterAssets looks;
  const Prefab* botPrefab = nullptr;
  int botsMade = 0;
  // The sound holder keeps pointers to these two clips, and their names are what SoundLog counts.
  AudioClip click{"Click", {}}, hit{"Hit", {}};

 private:
  const Prefab* Stub(const std::string& name) {
    // The name is captured by value because the builder runs later, when the caller's string may
    // be gone.
    return &scene.AddPrefab(name, [name](Scene& s) -> GameObject& { return s.CreateObject(name); });
  }
  Text& NewText(const std::string& name, Transform* parent = nullptr) {
    return scene.CreateObject(name, parent).AddComponent<Text>();
  }
  Image& NewCover(const std::string& name, Transform* parent) {
    Image& img = scene.CreateObject(name, parent).AddComponent<Image>();
    img.gameObject().SetActive(false);
    return img;
  }

  void BuildControllers() {
    GameObject& corners = scene.CreateObject("DesignMapControl");
    auto& map = corners.AddComponent<DesignMapControl>();
    map.MaxPos = &scene.CreateObject("MaxPos", &corners.transform()).transform();
    // The corners give bots their range for random destinations: -20 to 20 across and -12 to 12
    // up.
    map.MaxPos->SetLocalPosition({kHalfWidth, kHalfHeight, 0});
    map.MinPos = &scene.CreateObject("MinPos", &corners.transform()).transform();
    map.MinPos->SetLocalPosition({-kHalfWidth, -kHalfHeight, 0});

    GameObject& cam = scene.CreateObject("Main Camera");
    cam.transform().SetLocalPosition({0, 0, -10});
    camera = &cam.AddComponent<Camera>();
    follow = &cam.AddComponent<CameraControl>();
    follow->MaxPoin = &scene.CreateObject("MaxPoin").transform();
    // The camera's limits lie one unit outside the corners, at 21 and 13.
    follow->MaxPoin->SetLocalPosition({kHalfWidth + 1, kHalfHeight + 1, 0});
    follow->MinPoin = &scene.CreateObject("MinPoin").transform();
    follow->MinPoin->SetLocalPosition({-kHalfWidth - 1, -kHalfHeight - 1, 0});

    GameObject& sound = scene.CreateObject("SoundManager");
    soundHolder = &sound.AddComponent<SoundManager>();
    soundHolder->AudioControl = &sound.AddComponent<AudioSource>();
    soundHolder->AudClick = &click;
    soundHolder->AudHit = &hit;

    GameObject& spawnerObject = scene.CreateObject("AutoAddEnemy");
    spawner = &spawnerObject.AddComponent<AutoAddEnemy>();
    // Loaded before the fighters exist: the player's look and each added bot's look are picked
    // from these lists by index.
    spawner->ListSpriteFood = scene.resources.LoadAllSprites("Image/Food");
    spawner->ListSpritePlayer = scene.resources.LoadAllSprites("Image/Heroes");
    spawner->ListSpriteKnife = scene.resources.LoadAllSprites("Image/Knives");
    spawner->ParentEnemy = &scene.CreateObject("ParentEnemy").transform();
    spawner->ParentFood = &scene.CreateObject("ParentFood").transform();
    spawner->EFAddEnemy = &scene.AddPrefab("EFAddEnemy", [](Scene& s) -> GameObject& {
      GameObject& o = s.CreateObject("EFAddEnemy");
      // The one spawn effect that is more than a named object, because a test reads the particle
      // colour given to it.
      o.AddComponent<ParticleSystem>();
      return o;
    });
    spawner->FoodTemplate = &BuildFoodTemplate(scene);
    // Parked: tests that want spawning set these.
    spawner->timeAddEnemy = 1e9f;
    spawner->timeAddFood = 1e9f;
    spawner->txtname1 = &NewText("txtname1");
    spawner->txtname2 = &NewText("txtname2");
    spawner->txtname3 = &NewText("txtname3");
    spawner->txtnamePlayer = &NewText("txtnamePlayer");
    spawner->txtScore1 = &NewText("txtScore1");
    spawner->txtScore2 = &NewText("txtScore2");
    spawner->txtScore3 = &NewText("txtScore3");
    spawner->txtScorePlayer = &NewText("txtScorePlayer");

    GameObject& flowObject = scene.CreateObject("GameControlMap2");
    flow = &flowObject.AddComponent<GameControlMap2>();
    flow->EFPunch = Stub("EFPunch");
    flow->EFHit = Stub("EFHit");
    flow->EFSkillZoom = Stub("EFSkillZoom");
    flow->EFHitZoom = Stub("EFHitZoom");
    flow->EFHide = Stub("EFHide");
    flow->EFSkillShield = Stub("EFSkillShield");
    flow->EFSkillHealth = Stub("EFSkillHealth");
    flow->EFDie = Stub("EFDie");
    flow->EFChangeHealth = &scene.AddPrefab("EFChangeHealth", [](Scene& s) -> GameObject& {
      GameObject& o = s.CreateObject("EFChangeHealth");
      // Uses the real component, so the tests can check the number's text, colour, rise and fade.
      auto& number = o.AddComponent<EFChangeHealth>();
      GameObject& t = s.CreateObject("txtHealthValues", &o.transform());
      number.txtHealthValues = &t.AddComponent<Text>();
      t.SetActive(false);
      return o;
    });
    GameObject& fail = scene.CreateObject("PanelFail");
    fail.SetActive(false);
    flow->PanelFail = &fail;

    GameObject& hudObject = scene.CreateObject("InputControlOffline");
    hud = &hudObject.AddComponent<InputControlOffline>();
    hud->btAttack = &scene.CreateObject("btAttack", &hudObject.transform()).AddComponent<Button>();
    // These arrays hold the addresses of the HUD's own fields, so the loop below fills all four
    // skills by index.
    Text** numbers[4] = {&hud->txtSkill1, &hud->txtSkill2, &hud->txtSkill3, &hud->txtSkill4};
    Image** covers[4] = {&hud->imHideSkill1, &hud->imHideSkill2, &hud->imHideSkill3,
                         &hud->imHideSkill4};
    for (int i = 0; i < 4; ++i) {
      const std::string n = std::to_string(i + 1);
      *numbers[i] = &NewText("txtSkill" + n, &hudObject.transform());
      *covers[i] = &NewCover("imHideSkill" + n, &hudObject.transform());
    }

    // The test moves the stick's outputs itself; its touch handling stays out.
    joy = &scene.CreateObject("Joystick").AddComponent<Joystick>();
    joy->enabled = false;

    looks.EFLevelUp = Stub("EFLevelUp");
    // Must be set before the player is built, since the constructor passes these looks to its
    // builder straight after this function returns.
    looks.face = spawner->ListSpritePlayer[0];
    looks.knife = spawner->ListSpriteKnife[0];
    // The builder captures this arena and reads its looks each time a bot is made, so the arena
    // must not move while the prefab is in use.
    botPrefab = &scene.AddPrefab(
        "Enemy", [this](Scene& s) -> GameObject& { return BuildBotFighter(s, looks); });
    // The spawner shares the template used by AddBot, so bots it spawns behave like those a test
    // adds.
    spawner->EnemyTemplate = botPrefab;
  }
};

}  // namespace arena::test
