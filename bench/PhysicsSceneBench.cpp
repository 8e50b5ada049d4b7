// A full arena frame through the scene (components, physics system, callbacks) against
// the bare physics world stepping the same bodies: 9 fighters (a solid and a trigger
// circle each, two kinematic fist triggers), 106 food triggers and 4 walls, at 1/60 s.
// The design budget is a scene frame of at most 1.5x the bare one.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace arena {
namespace {

constexpr float kDt = 1.f / 60.f;
constexpr int kFighters = 9;
constexpr int kFood = 106;
constexpr float kSpeed = 4.f;   // units per second
constexpr float kReach = 0.8f;  // fist distance from the fighter's centre

const Vec2 kWallCenters[] = {{0, 10.5f}, {0, -10.5f}, {10.5f, 0}, {-10.5f, 0}};
const Vec2 kWallSizes[] = {{22, 1}, {22, 1}, {1, 22}, {1, 22}};

Vec2 FoodSpot(int i) { return {-9.f + (i % 11) * 1.8f, -9.f + (i / 11) * 1.9f}; }
Vec2 Start(int i) {
  const float a = 6.2832f * static_cast<float>(i) / kFighters;
  return {5.f * std::cos(a), 5.f * std::sin(a)};
}
Vec2 FistOffset(int frame, int fighter, int side) {
  const float a = static_cast<float>(frame) * 0.2f + static_cast<float>(fighter) + 3.1416f * side;
  return {kReach * std::cos(a), kReach * std::sin(a)};
}

/// Walking towards a random point, picking the next on arrival; shared by both variants.
struct Wander {
  Vec2 target;
  Vec2 Step(Vec2 at, Random& random) {
    Vec2 d = target - at;
    if (d.SqrLength() < 0.25f) {
      target = {random.Range(-8.f, 8.f), random.Range(-8.f, 8.f)};
      d = target - at;
    }
    return d / (d.Length() + 1e-3f) * (kSpeed * kDt);
  }
};

/// A fighter as game code drives it: walks by moving its transform, swings both
/// fists, now and then gets shoved, and counts what it touches.
class BenchFighter : public Component {
  ARENA_COMPONENT(BenchFighter)
 public:
  int index = 0;
  Transform* fists[2] = {nullptr, nullptr};
  Rigidbody2D* body = nullptr;
  Wander wander;
  int touched = 0;
  void Update() override {
    Transform& t = transform();
    const Vec2 step = wander.Step(t.position().xy(), scene().random);
    t.SetLocalPosition(t.localPosition + Vec3{step.x, step.y, 0.f});
    const int frame = static_cast<int>(time().frameCount);
    for (int s = 0; s < 2; ++s) {
      const Vec2 o = FistOffset(frame, index, s);
      fists[s]->SetLocalPosition({o.x, o.y, 0.f});
    }
    if (frame % 30 == index) body->AddForce(t.position().xy() * -100.f);
  }
  void OnTriggerEnter2D(GameObject&) override { ++touched; }
};
const FieldTable& BenchFighter::Fields() const {
  static const FieldTable table;
  return table;
}

void AddCircle(GameObject& o, float radius, bool trigger) {
  auto& c = o.AddComponent<CircleCollider2D>();
  c.radius = radius;
  c.isTrigger = trigger;
}

void BuildScene(Scene& scene) {
  for (int i = 0; i < 4; ++i) {
    GameObject& wall = scene.CreateObject("Wall");
    wall.transform().SetLocalPosition({kWallCenters[i].x, kWallCenters[i].y, 0.f});
    wall.AddComponent<BoxCollider2D>().size = kWallSizes[i];
  }
  GameObject& parentFood = scene.CreateObject("ParentFood");
  for (int i = 0; i < kFood; ++i) {
    GameObject& food = scene.CreateObject("Food", &parentFood.transform());
    food.transform().SetLocalPosition({FoodSpot(i).x, FoodSpot(i).y, 0.f});
    auto& box = food.AddComponent<BoxCollider2D>();
    box.size = {0.6f, 0.6f};
    box.isTrigger = true;
  }
  for (int i = 0; i < kFighters; ++i) {
    GameObject& f = scene.CreateObject("Fighter");
    f.transform().SetLocalPosition({Start(i).x, Start(i).y, 0.f});
    auto& rb = f.AddComponent<Rigidbody2D>();
    rb.mass = 5.f;
    rb.linearDrag = 10.f;
    AddCircle(f, 0.5f, false);
    AddCircle(f, 0.8f, true);
    auto& logic = f.AddComponent<BenchFighter>();
    logic.index = i;
    logic.body = &rb;
    logic.wander.target = Start(i);
    for (int s = 0; s < 2; ++s) {
      GameObject& fist = scene.CreateObject("Fist", &f.transform());
      AddCircle(fist, 0.3f, true);
      logic.fists[s] = &fist.transform();
    }
  }
  scene.AwakePending();
}

void BM_SceneFrame(benchmark::State& state) {
  Log::SetEcho(false);
  Scene scene;
  BuildScene(scene);
  for (int i = 0; i < 60; ++i) scene.Tick(kDt);  // bodies made, contacts settled
  for (auto _ : state) scene.Tick(kDt);
  state.counters["bodies"] = static_cast<double>(scene.System<PhysicsSystem>().world().BodyCount());
}
BENCHMARK(BM_SceneFrame);

/// The same bodies and the same driving, straight on the world.
struct BareArena {
  PhysicsWorld world;
  std::vector<BodyId> fighters, fists;
  std::vector<Wander> wander;
  std::vector<ContactEvent> events;
  std::vector<int> owners = std::vector<int>(4 + kFood + 3 * kFighters);
  Random random;
  int frame = 0;

  explicit BareArena(BodyType fixedType) {
    int next = 0;
    auto owner = [&] { return static_cast<void*>(&owners[static_cast<std::size_t>(next++)]); };
    for (int i = 0; i < 4; ++i) {
      void* o = owner();
      BodyId wall = world.CreateBody({fixedType, kWallCenters[i], 0.f, 1.f, 0.f, true, o});
      world.AddBox(wall, {}, kWallSizes[i], false, o);
    }
    for (int i = 0; i < kFood; ++i) {
      void* o = owner();
      BodyId food = world.CreateBody({fixedType, FoodSpot(i), 0.f, 1.f, 0.f, true, o});
      world.AddBox(food, {}, {0.6f, 0.6f}, true, o);
    }
    for (int i = 0; i < kFighters; ++i) {
      void* self = owner();
      BodyId f = world.CreateBody({BodyType::Dynamic, Start(i), 0.f, 5.f, 10.f, true, self, self});
      world.AddCircle(f, {}, 0.5f, false, self);
      world.AddCircle(f, {}, 0.8f, true, self);
      fighters.push_back(f);
      wander.push_back({Start(i)});
      for (int s = 0; s < 2; ++s) {
        void* o = owner();
        BodyId fist =
            world.CreateBody({BodyType::Kinematic, Start(i), 0.f, 1.f, 0.f, true, o, self});
        world.AddCircle(fist, {}, 0.3f, true, o);
        fists.push_back(fist);
      }
    }
  }

  void Frame() {
    ++frame;
    for (int i = 0; i < kFighters; ++i) {
      const BodyId f = fighters[static_cast<std::size_t>(i)];
      const Vec2 p = world.Position(f);
      world.Walk(f, wander[static_cast<std::size_t>(i)].Step(p, random));
      for (int s = 0; s < 2; ++s) {
        world.SetTransform(fists[static_cast<std::size_t>(2 * i + s)], p + FistOffset(frame, i, s),
                           0.f);
      }
      if (frame % 30 == i) world.AddForce(f, p * -100.f);
    }
    world.Step(kDt);
    world.TakeEvents(events);
    benchmark::DoNotOptimize(events.data());
  }
};

void BM_BareWorldFrame(benchmark::State& state) {
  Log::SetEcho(false);
  BareArena arena(state.range(0) ? BodyType::Static : BodyType::Kinematic);
  for (int i = 0; i < 60; ++i) arena.Frame();
  for (auto _ : state) arena.Frame();
}
// 0: walls and food kinematic, as the scene makes them; 1: static, Box2D's cheapest.
BENCHMARK(BM_BareWorldFrame)->ArgName("static")->Arg(0)->Arg(1);

}  // namespace
}  // namespace arena
