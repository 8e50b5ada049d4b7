// The floor that moves like the game: a crowd of the real game is played and recorded
// (where every fighter stood after each frame, the food as it was eaten and laid, and
// the circle of every armed fist), then Box2D alone plays the recording back on the
// same bodies. Each fighter is driven by velocity to where the game's stood a frame
// later, so the bodies meet, push and pile up as the game's do, and the armed fists
// ask the tree exactly the circles the game's asked. BM_GameCrowd at the same size is
// the game frame over the same kind of play.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "BareBox2D.h"
#include "CrowdScene.h"
#include "fighters/EnemyControl.h"
#include "fighters/PlayerControlOffline.h"
#include "fighters/PunchEnemy.h"
#include "fighters/PunchPlayerOffline.h"
#include "match/AutoAddEnemy.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "scene/GameScene.h"

namespace arena {
namespace {

struct Circle {
  b2Vec2 at;
  float radius;
};

float ScaledRadius(const CircleCollider2D& c) {
  const Vec3 s = c.transform().lossyScale();
  return c.radius * std::max(std::fabs(s.x), std::fabs(s.y));
}

b2Vec2 Where(const Transform& t) {
  const Vec3 p = t.position();
  return {p.x, p.y};
}

/// A stretch of the game's play, frame by frame.
struct Recording {
  struct Food {
    std::uint64_t id;
    Circle shape;
  };
  struct Frame {
    std::vector<std::uint64_t> eaten;
    std::vector<Food> laid;
    std::vector<b2Vec2> stood;  // each fighter after the frame
    std::vector<float> size;    // and its solid radius (fighters grow as they eat)
    std::vector<int> left;      // fighters gone from the arena in this frame
    struct Fist {
      int fighter;
      Circle reach;
    };
    std::vector<Fist> armed;
  };
  std::vector<Circle> fighters;  // where and how big at the start
  float pickupRatio = 1;         // pickup radius over solid radius
  std::vector<Food> food;        // at the start
  std::vector<Frame> frames;
};

/// The solid or the pickup circle of a fighter's root.
const CircleCollider2D* CircleOf(const GameObject& fighter, bool trigger) {
  for (const auto& c : fighter.components())
    if (auto* circle = c->As<CircleCollider2D>(); circle && circle->isTrigger == trigger)
      return circle;
  return nullptr;
}
float RadiusOf(const GameObject& fighter, bool trigger) {
  const auto* c = CircleOf(fighter, trigger);
  return c ? ScaledRadius(*c) : bare::kFighterRadius;
}

/// A fighter's fists, wherever in its rig they hang.
struct WatchedFist {
  const Component* fist;
  const bool* armed;
  int fighter;
};
void FistsUnder(const Transform& t, int fighter, std::vector<WatchedFist>& out) {
  const GameObject& o = t.gameObject();
  if (auto* f = o.GetComponent<PunchEnemy>()) out.push_back({f, &f->isColider, fighter});
  if (auto* f = o.GetComponent<PunchPlayerOffline>()) out.push_back({f, &f->isColider, fighter});
  for (const Transform* child : t.children()) FistsUnder(*child, fighter, out);
}

std::vector<Recording::Food> FoodNow() {
  std::vector<Recording::Food> food;
  for (const Transform* t : AutoAddEnemy::Instance->ParentFood->children()) {
    const GameObject& o = t->gameObject();
    if (o.destroyed()) continue;
    const auto* c = o.GetComponent<CircleCollider2D>();
    food.push_back({o.id(), {Where(*t), c ? ScaledRadius(*c) : bare::kFoodRadius}});
  }
  return food;
}

Recording Record(int bots, float scale, int length) {
  auto scene = crowd::Build(bots, scale);
  crowd::Frames frames{*scene, crowd::FoodFor(scale), {}};
  Recording r;
  std::vector<const Transform*> fighters{&PlayerControlOffline::Instance->transform()};
  for (const Transform* t : AutoAddEnemy::Instance->ParentEnemy->children())
    if (t->gameObject().GetComponent<EnemyControl>()) fighters.push_back(t);
  std::vector<WatchedFist> fists;
  for (std::size_t i = 0; i < fighters.size(); ++i) {
    r.fighters.push_back({Where(*fighters[i]), RadiusOf(fighters[i]->gameObject(), false)});
    FistsUnder(*fighters[i], static_cast<int>(i), fists);
  }
  r.pickupRatio = RadiusOf(fighters[0]->gameObject(), true) / r.fighters[0].radius;
  r.food = FoodNow();
  std::unordered_set<std::uint64_t> had;
  for (const auto& f : r.food) had.insert(f.id);
  // A packed arena squeezes the odd bot out through a wall: it leaves the recording too.
  std::vector<std::uint64_t> ids;
  for (const Transform* t : fighters) ids.push_back(t->gameObject().id());
  std::vector<bool> gone(fighters.size(), false);
  for (int i = 0; i < length; ++i) {
    frames.Next();
    Recording::Frame& f = r.frames.emplace_back();
    std::unordered_map<std::uint64_t, const Transform*> present{
        {ids[0], &PlayerControlOffline::Instance->transform()}};
    for (const Transform* t : AutoAddEnemy::Instance->ParentEnemy->children())
      if (!t->gameObject().destroyed()) present[t->gameObject().id()] = t;
    for (std::size_t k = 0; k < fighters.size(); ++k) {
      auto it = present.find(ids[k]);
      if (!gone[k] && it == present.end()) {
        gone[k] = true;
        f.left.push_back(static_cast<int>(k));
      }
      const bool here = !gone[k];
      f.stood.push_back(here                  ? Where(*it->second)
                        : r.frames.size() > 1 ? r.frames[r.frames.size() - 2].stood[k]
                                              : r.fighters[k].at);
      f.size.push_back(here ? RadiusOf(it->second->gameObject(), false) : 0.f);
    }
    std::unordered_set<std::uint64_t> now;
    for (const auto& food : FoodNow()) {
      now.insert(food.id);
      if (!had.count(food.id)) f.laid.push_back(food);
    }
    for (std::uint64_t id : had)
      if (!now.count(id)) f.eaten.push_back(id);
    had = std::move(now);
    for (const WatchedFist& fist : fists) {
      if (gone[fist.fighter]) continue;
      const auto* circle = fist.fist->GetComponent<CircleCollider2D>();
      if (!*fist.armed || !circle || !fist.fist->gameObject().activeInHierarchy()) continue;
      const Vec3 c = circle->transform().TransformPoint({circle->offset.x, circle->offset.y, 0});
      f.armed.push_back({fist.fighter, {{c.x, c.y}, ScaledRadius(*circle)}});
    }
  }
  return r;
}

/// Box2D alone playing a recording back.
struct Replay {
  const Recording& rec;
  std::unique_ptr<b2World> world;
  std::vector<b2Body*> fighters;
  std::vector<float> sizes;
  std::unordered_map<std::uint64_t, b2Body*> food;
  bare::FistQuery reach;
  std::size_t next = 0;
  float scale;

  Replay(const Recording& r, float s) : rec(r), scale(s) { Reset(); }

  void Reset() {
    world = std::make_unique<b2World>(b2Vec2(0, 0));
    world->SetAllowSleeping(false);
    bare::AddWalls(*world, ArenaSize::kHalfWidth * scale, ArenaSize::kHalfHeight * scale,
                   ArenaSize::kWallThickness * scale);
    fighters.clear();
    sizes.clear();
    for (const Circle& f : rec.fighters) {
      b2Body* b = bare::AddFighter(*world, f.at, f.radius, false);
      b->GetFixtureList()->GetShape()->m_radius = f.radius * rec.pickupRatio;  // the pickup
      fighters.push_back(b);
      sizes.push_back(f.radius);
    }
    food.clear();
    for (const auto& f : rec.food) food[f.id] = bare::AddFood(*world, f.shape.at, f.shape.radius);
    next = 0;
  }

  /// A fighter grown as the game's grew: its shapes reshaped in place, as the game's
  /// are, so its touching pairs carry on and Box2D refits its boxes in the step.
  void Grow(std::size_t i, float radius) {
    sizes[i] = radius;
    b2Fixture* pickup = fighters[i]->GetFixtureList();  // made last, listed first
    pickup->GetShape()->m_radius = radius * rec.pickupRatio;
    pickup->GetNext()->GetShape()->m_radius = radius;
  }

  bool Done() const { return next == rec.frames.size(); }

  void Frame() {
    const Recording::Frame& f = rec.frames[next++];
    for (std::uint64_t id : f.eaten) {
      if (auto it = food.find(id); it != food.end()) {
        world->DestroyBody(it->second);
        food.erase(it);
      }
    }
    for (const auto& laid : f.laid)
      food[laid.id] = bare::AddFood(*world, laid.shape.at, laid.shape.radius);
    // Velocity to where the game's fighter stood after this frame; damping taken back
    // as the game's walk does, so a free fighter lands there exactly.
    constexpr float kUndamp = 1 + crowd::kDt * bare::kFighterDrag;
    for (int k : f.left) {
      world->DestroyBody(fighters[k]);
      fighters[k] = nullptr;
    }
    for (std::size_t i = 0; i < fighters.size(); ++i) {
      if (!fighters[i]) continue;
      if (f.size[i] != sizes[i]) Grow(i, f.size[i]);
      const b2Vec2 d = f.stood[i] - fighters[i]->GetPosition();
      fighters[i]->SetLinearVelocity((kUndamp / crowd::kDt) * d);
    }
    world->Step(crowd::kDt, 8, 3);
    for (const auto& fist : f.armed)
      reach.Ask(*world, fist.reach.at, fist.reach.radius, fighters[fist.fighter]);
  }
};

void BM_BareReplay(benchmark::State& state) {
  const int bots = static_cast<int>(state.range(0));
  const float scale = crowd::ScaleFor(bots, state.range(1) != 0);
  const Recording rec = Record(bots, scale, crowd::FramesFor(bots));
  Replay replay(rec, scale);
  long armed = 0;
  for (auto _ : state) {
    if (replay.Done()) {  // only when run for more frames than recorded
      state.PauseTiming();
      replay.Reset();
      state.ResumeTiming();
    }
    armed += static_cast<long>(rec.frames[replay.next].armed.size());
    replay.Frame();
  }
  crowd::Counters(state, static_cast<int>(rec.fighters.size()),
                  static_cast<int>(replay.food.size()));
  state.counters["armed_per_frame"] =
      static_cast<double>(armed) / static_cast<double>(std::max<int64_t>(1, state.iterations()));
}

const bool kBareReplay = (crowd::RegisterSized("BM_BareReplay", BM_BareReplay), true);

}  // namespace
}  // namespace arena
