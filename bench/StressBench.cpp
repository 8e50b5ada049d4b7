// Crowds with the bot count held: every fighter's health is topped up before each
// frame so nobody dies, and the count stays where it was set (8, about 100, about
// 1,000). Each size runs in today's arena and in one scaled so the fighters and the
// food keep today's density. Beside every game case, Box2D alone steps the same
// bodies and shapes (fighters with their pickup and fist sensors on the one body,
// static food and walls), driven by velocity towards random points: the floor the
// game frame is measured against. The game's fists have no shapes (an armed fist asks
// the world what it covers), so the bare case runs three ways: with a fist sensor on
// each side of every fighter, as the arena was first built (fists:1); without any fist
// work at all (fists:0), the strictest floor; and with the work the game's fists do
// (fists:2): an armed fist's circle asks the tree which boxes it meets and tests each
// solid shape, for the share of fist-frames the game's fists are armed in that crowd
// (the game case reports it as `armed`).
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <memory>
#include <random>
#include <utility>
#include <vector>

#include "fighters/EnemyControl.h"
#include "fighters/FistReach.h"
#include "fighters/PlayerControlOffline.h"
#include "match/AutoAddEnemy.h"
#include "menu/MenuControl.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/UiInput.h"
#include "scene/GameScene.h"

namespace arena {
namespace {

constexpr float kDt = 1.f / 60;
/// Fighters and food of today's arena at full play: the player, 8 bots, ~106 food.
constexpr int kTodayFighters = 9;
constexpr int kTodayFood = 106;

/// How much longer each side of the scaled arena is, so `bots` keep today's density.
float ScaleFor(int bots, bool scaled) {
  return scaled ? std::sqrt(static_cast<float>(bots + 1) / kTodayFighters) : 1.f;
}
int FoodFor(float scale) { return static_cast<int>(std::lround(kTodayFood * scale * scale)); }

/// Everyone's health back to full before a frame. The bots are looked up again only
/// when their number changed, so the benchmark's own bookkeeping stays out of the frame.
struct TopUp {
  std::vector<EnemyControl*> bots;
  std::size_t seen = static_cast<std::size_t>(-1);
  void operator()() {
    auto* player = PlayerControlOffline::Instance;
    player->Health = player->MaxHealth;
    const auto& children = AutoAddEnemy::Instance->ParentEnemy->children();
    if (children.size() != seen) {
      seen = children.size();
      bots.clear();
      for (Transform* t : children) {
        if (auto* bot = t->gameObject().GetComponent<EnemyControl>()) bots.push_back(bot);
      }
    }
    for (EnemyControl* bot : bots) bot->Health = bot->MaxHealth;
  }
};

/// The game scene with its walls, corners and camera limits stretched by `scale`
/// (before anyone reads them), a minute of play, then bots added up to `bots`.
std::unique_ptr<Scene> Crowd(int bots, float scale) {
  Log::SetEcho(false);
  SceneConfig config;
  config.seed = 11;
  auto scene = std::make_unique<Scene>(config);
  BuildGameScene(*scene);
  TopUp topUp;
  for (const char* name : {"Walls", "DesignMapControl", "CameraLimits"}) {
    scene->Find(name)->transform().localScale = {scale, scale, 1};
  }
  scene->Tick(kDt);
  MenuControl::Instance->ClickPlayGame();
  auto& ui = scene->System<UiInput>();
  ui.Press(1, {288, 450});
  scene->Tick(kDt);
  ui.Drag(1, {340, 450});
  for (int i = 0; i < 60 * 60; ++i) {
    topUp();
    scene->Tick(kDt);
  }
  auto* spawner = AutoAddEnemy::Instance;
  while (static_cast<int>(spawner->ParentEnemy->childCount()) < bots) spawner->AddEnemy();
  while (static_cast<int>(spawner->ParentFood->childCount()) < FoodFor(scale)) spawner->AddFood();
  for (int i = 0; i < 120; ++i) {
    topUp();
    scene->Tick(kDt);
  }
  return scene;
}

void Counters(benchmark::State& state, int fighters, int food) {
  state.counters["bots"] = fighters - 1;
  state.counters["food"] = food;
  state.counters["per_fighter_us"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * fighters,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_GameCrowd(benchmark::State& state) {
  const int bots = static_cast<int>(state.range(0));
  const float scale = ScaleFor(bots, state.range(1) != 0);
  auto scene = Crowd(bots, scale);
  auto* spawner = AutoAddEnemy::Instance;
  const int food = FoodFor(scale);
  auto& reach = scene->System<FistReach>();
  TopUp topUp;
  int frame = 0;
  double asked = 0, fists = 0;
  for (auto _ : state) {
    topUp();
    // The spawner refills food only up to today's limit; the scaled arena keeps its own.
    if (++frame % 60 == 0) {
      while (static_cast<int>(spawner->ParentFood->childCount()) < food) spawner->AddFood();
    }
    scene->Tick(kDt);
    asked += static_cast<double>(reach.askedLastRun());
    fists += static_cast<double>(reach.fists());
  }
  Counters(state, 1 + static_cast<int>(spawner->ParentEnemy->childCount()),
           static_cast<int>(spawner->ParentFood->childCount()));
  // Armed fists per fist and frame: what the fair bare case (fists:2) copies.
  state.counters["armed"] = fists > 0 ? asked / fists : 0;
}

/// The fighter's body and fists as the tuning file sets them.
constexpr float kFighterMass = 10;
constexpr float kFistRadius = 0.35f;
constexpr float kFistSide = 0.45f;   // beside the face
constexpr float kFistReach = 0.75f;  // ahead of the body's centre, midway through a punch
constexpr int kPunchCycle = 10000;   // frames; fine enough for a share of a few in ten thousand

/// Box2D alone: the same fighters, food and walls as BM_GameCrowd, nothing else.
struct BareCrowd : b2ContactListener {
  b2World world{b2Vec2(0, 0)};
  struct Fighter {
    b2Body* body;
    b2Vec2 target;
    int phase[2];  // where each fist stands in its punch cycle
  };
  std::vector<Fighter> fighters;
  std::mt19937 rng{1};
  float w, h;
  long begins = 0;
  long hits = 0;
  int armedShare = 0;  // fists:2 only: armed fist-frames per ten thousand
  int frame = 0;

  void BeginContact(b2Contact*) override { ++begins; }

  /// What an armed fist asks: the solid shapes its circle covers, its own body aside.
  struct Reach final : b2QueryCallback {
    b2CircleShape circle;
    b2Transform at;
    const b2Body* self = nullptr;
    long* hits = nullptr;
    bool ReportFixture(b2Fixture* fixture) override {
      if (fixture->IsSensor() || fixture->GetBody() == self) return true;
      if (b2TestOverlap(&circle, 0, fixture->GetShape(), 0, at, fixture->GetBody()->GetTransform()))
        ++*hits;
      return true;
    }
  };
  void Punch(const Fighter& f, float side, b2Vec2 facing) {
    // Beside the face and carried forward, as the punch clip holds an armed fist.
    const b2Vec2 across(-facing.y, facing.x);
    Reach q;
    q.circle.m_radius = kFistRadius;
    q.at.SetIdentity();
    q.at.p = f.body->GetPosition() + kFistReach * facing + side * across;
    q.self = f.body;
    q.hits = &hits;
    b2AABB box;
    box.lowerBound = q.at.p - b2Vec2(kFistRadius, kFistRadius);
    box.upperBound = q.at.p + b2Vec2(kFistRadius, kFistRadius);
    world.QueryAABB(&q, box);
  }

  float Uni(float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); }
  b2Vec2 Spot() { return {Uni(-w + 2, w - 2), Uni(-h + 2, h - 2)}; }

  BareCrowd(int count, int food, float scale, bool fistSensors, int armed = 0)
      : w(ArenaSize::kHalfWidth * scale), h(ArenaSize::kHalfHeight * scale), armedShare(armed) {
    world.SetContactListener(this);
    world.SetAllowSleeping(false);
    const float t = ArenaSize::kWallThickness * scale;
    b2BodyDef wd;
    b2Body* walls = world.CreateBody(&wd);
    b2PolygonShape box;
    box.SetAsBox(w + t, t / 2, b2Vec2(0, h + t / 2), 0);
    walls->CreateFixture(&box, 0);
    box.SetAsBox(w + t, t / 2, b2Vec2(0, -h - t / 2), 0);
    walls->CreateFixture(&box, 0);
    box.SetAsBox(t / 2, h, b2Vec2(w + t / 2, 0), 0);
    walls->CreateFixture(&box, 0);
    box.SetAsBox(t / 2, h, b2Vec2(-w - t / 2, 0), 0);
    walls->CreateFixture(&box, 0);
    for (int i = 0; i < count; ++i) {
      b2BodyDef bd;
      bd.type = b2_dynamicBody;
      bd.fixedRotation = true;
      bd.linearDamping = 10;
      bd.position = Spot();
      b2Body* b = world.CreateBody(&bd);
      b2CircleShape solid;
      solid.m_radius = 0.55f;
      b2FixtureDef sd;
      sd.shape = &solid;
      sd.friction = 0;
      b->CreateFixture(&sd);
      b2FixtureDef pickup = sd;
      pickup.isSensor = true;
      b->CreateFixture(&pickup);
      for (float side : {-0.45f, 0.45f}) {
        if (!fistSensors) break;
        b2CircleShape fist;
        fist.m_radius = 0.25f;
        fist.m_p.Set(side, -0.25f);
        b2FixtureDef fd;
        fd.shape = &fist;
        fd.isSensor = true;
        b->CreateFixture(&fd);
      }
      b2MassData mass;
      b->GetMassData(&mass);
      mass.mass = kFighterMass;
      b->SetMassData(&mass);
      const int cycle = std::uniform_int_distribution<int>(0, kPunchCycle - 1)(rng);
      fighters.push_back({b, Spot(), {cycle, (cycle + kPunchCycle / 2) % kPunchCycle}});
    }
    for (int i = 0; i < food; ++i) {
      b2BodyDef bd;
      bd.position = Spot();
      b2CircleShape c;
      c.m_radius = 0.25f;
      b2FixtureDef fd;
      fd.shape = &c;
      fd.isSensor = true;
      world.CreateBody(&bd)->CreateFixture(&fd);
    }
  }

  void Frame() {
    for (Fighter& f : fighters) {
      b2Vec2 d = f.target - f.body->GetPosition();
      const float len = d.Length();
      if (len < 0.3f) f.target = Spot();
      if (len > 1e-3f) f.body->SetLinearVelocity((5.f / len) * d);
    }
    world.Step(kDt, 8, 3);
    // After the step, as the game's fists ask: each fist is armed for its share of a
    // cycle of kPunchCycle frames, facing where its fighter heads.
    ++frame;
    if (armedShare == 0) return;
    const int armedFrames = armedShare * kPunchCycle / 10000;
    for (const Fighter& f : fighters) {
      b2Vec2 facing = f.body->GetLinearVelocity();
      if (facing.Normalize() < 1e-6f) facing.Set(0, -1);
      for (int i = 0; i < 2; ++i) {
        if ((frame + f.phase[i]) % kPunchCycle < armedFrames)
          Punch(f, i ? kFistSide : -kFistSide, facing);
      }
    }
  }
};

/// Armed fist-frames per ten thousand in BM_GameCrowd at each size (its `armed`
/// counter in the default run). The 1,000-bot crowds are measured in their first
/// hundred or so frames, before most of the new bots have begun to punch.
int ArmedShare(int bots, bool scaled) {
  if (bots <= 8) return 830;
  if (bots <= 100) return scaled ? 943 : 954;
  return scaled ? 17 : 2;
}

void BM_BareCrowd(benchmark::State& state) {
  const int bots = static_cast<int>(state.range(0));
  const bool scaledArena = state.range(1) != 0;
  const float scale = ScaleFor(bots, scaledArena);
  const int fists = static_cast<int>(state.range(2));
  BareCrowd crowd(bots + 1, FoodFor(scale), scale, fists == 1,
                  fists == 2 ? ArmedShare(bots, scaledArena) : 0);
  for (int i = 0; i < 60; ++i) crowd.Frame();
  for (auto _ : state) crowd.Frame();
  Counters(state, bots + 1, FoodFor(scale));
}

// bots: held count; scaled: 1 stretches the arena to keep today's density.
#define CROWD_ARGS             \
  ArgNames({"bots", "scaled"}) \
      ->Args({8, 0})           \
      ->Args({100, 0})         \
      ->Args({100, 1})         \
      ->Args({1000, 0})        \
      ->Args({1000, 1})        \
      ->Unit(benchmark::kMicrosecond)
BENCHMARK(BM_GameCrowd)->CROWD_ARGS;
// fists: 1 puts a sensor on each side of every fighter, 0 leaves them out, 2 asks what
// armed fists cover, as the game does.
BENCHMARK(BM_BareCrowd)
    ->ArgNames({"bots", "scaled", "fists"})
    ->Apply([](benchmark::internal::Benchmark* b) {
      for (auto [bots, scaled] : {std::pair{8, 0}, {100, 0}, {100, 1}, {1000, 0}, {1000, 1}})
        for (int fists : {0, 1, 2}) b->Args({bots, scaled, fists});
    })
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace arena
