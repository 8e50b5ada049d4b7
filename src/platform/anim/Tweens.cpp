#include "platform/anim/Tweens.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/Text.h"

namespace arena {
namespace {

/// tweeny keeps durations as 16-bit milliseconds.
constexpr float kMaxSeconds = 65.535f;

/// Milliseconds for tweeny, at least 1 (a zero-length step divides by zero inside it).
uint16_t ToMs(float seconds) {
  if (!std::isfinite(seconds) || seconds <= 0) return 1;
  if (seconds > kMaxSeconds) {
    Log::Warn("Tween of " + std::to_string(seconds) + " s shortened to 65.5 s");
    return UINT16_MAX;
  }
  return static_cast<uint16_t>(std::max(1L, std::lround(seconds * 1000.f)));
}

/// The change from `from` to `to` the shorter way round, in (-180, 180].
float ShorterWay(float from, float to) {
  float d = std::fmod(to - from, 360.f);
  if (d > 180.f) d -= 360.f;
  if (d <= -180.f) d += 360.f;
  return d;
}

bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Tweens work out what tweeny's linear tweens would, without its bounds-checked points
// and easing calls: the same float operations in the same order, so every value is
// tweeny's to the bit (a test holds them to it).

/// A point of a tween as tweeny keeps it: its value, the milliseconds of the step that
/// leaves it, and the milliseconds from the start to the end of that step.
struct Point {
  float value = 0;
  uint16_t ms = 0;
  uint32_t stacked = 0;
};

/// How far into the step of `ms` ending at `stacked` the tween of `totalMs` stands at
/// progress `p` in [0, 1): tweeny cuts it to whole milliseconds first.
float StepShare(float p, uint16_t ms, uint32_t stacked, uint32_t totalMs) {
  const auto into = static_cast<uint32_t>(
      static_cast<float>(ms) - (static_cast<float>(stacked) - p * static_cast<float>(totalMs)));
  const float share = static_cast<float>(into) / static_cast<float>(ms);
  return share > 1.f ? 1.f : share;
}

/// tweeny's linear easing.
float Lerp(float from, float to, float share) { return (to - from) * share + from; }

/// The value at progress `p` in [0, 1) of a tween through `points` (two or more).
float ValueAt(float p, const std::vector<Point>& points, uint32_t totalMs) {
  // The step that p falls in: the first whose end is not before it, in whole milliseconds.
  const auto t = static_cast<uint32_t>(p * static_cast<float>(totalMs));
  std::size_t i = 0;
  while (t > points[i].stacked) ++i;
  const Point& at = points[i];
  return Lerp(at.value, points[i + 1].value, StepShare(p, at.ms, at.stacked, totalMs));
}

/// Fields every tween kind shares: who it moves and how far along it is.
struct Progress {
  uint64_t id = 0;
  const GameObject* owner = nullptr;
  /// The frame that made it; that frame does not count towards it.
  int64_t startFrame = 0;
  double elapsedMs = 0;
  bool alive = true;
  /// Advances by this frame; the fraction done, clamped to 1 (tweeny throws past the end).
  float Advance(double dtMs, uint32_t totalMs) {
    elapsedMs += dtMs;
    return static_cast<float>(std::min(1.0, elapsedMs / static_cast<double>(totalMs)));
  }
};

}  // namespace

struct Tweens::Impl {
  struct Turn : Progress {
    Transform* target = nullptr;
    Vec3 from, to, land;
    uint16_t totalMs = 1;
    /// A newer turn of the same length on the same transform was made in this frame.
    /// From the next frame on it runs whenever this one would, after it, and ends no
    /// sooner (it has counted no more time), so it writes over every value this one
    /// writes: this one ends then, with nothing seen of it lost.
    int64_t overtakenIn = INT64_MAX;
  };
  struct Fade : Progress {
    Text* text = nullptr;
    float land = 0;
    uint32_t totalMs = 0;
    std::vector<Point> points;
  };
  /// What each object has here: the id of the last turn made on its transform (kept
  /// until the object goes), and how many fades of its text are listed.
  struct Tweened {
    uint64_t lastTurn = 0;
    uint32_t fades = 0;
  };
  std::vector<Turn> turns;  // in the order made, so by id
  std::vector<Fade> fades;
  std::unordered_map<const GameObject*, Tweened> owners;
  uint64_t nextId = 1;

  Turn* FindTurn(uint64_t id) {
    auto it = std::lower_bound(turns.begin(), turns.end(), id,
                               [](const Turn& t, uint64_t want) { return t.id < want; });
    return it != turns.end() && it->id == id ? &*it : nullptr;
  }
};

Tweens::Tweens(Scene& scene) : scene_(scene), impl_(std::make_unique<Impl>()) {
  // Room for a full arena of turning rigs and floating numbers without regrowing.
  impl_->turns.reserve(64);
  impl_->fades.reserve(32);
}

Tweens::~Tweens() = default;

uint64_t Tweens::AddTurn(Transform& t, Vec3 from, Vec3 to, Vec3 land, float seconds) {
  Impl::Turn turn;
  turn.id = impl_->nextId++;
  turn.owner = &t.gameObject();
  turn.startFrame = scene_.time.frameCount;
  turn.target = &t;
  turn.from = from;
  turn.to = to;
  turn.land = land;
  turn.totalMs = ToMs(seconds);
  // A fighter asks for a fresh turn most frames it steers: the one it replaces ends
  // once this one moves, instead of being worked out for nothing until it would end.
  uint64_t& last = impl_->owners[turn.owner].lastTurn;
  Impl::Turn* before = last ? impl_->FindTurn(last) : nullptr;
  if (before && before->alive && before->target == &t && before->totalMs == turn.totalMs)
    before->overtakenIn = turn.startFrame;
  last = turn.id;
  impl_->turns.push_back(turn);
  return turn.id;
}

uint64_t Tweens::RotateTo(Transform& t, Vec3 euler, float seconds) {
  if (!Finite(euler)) {
    Log::Warn("RotateTo on " + t.gameObject().name + " ignored: angle is not a number");
    return 0;
  }
  Vec3 from = t.localEulerAngles;
  Vec3 to{from.x + ShorterWay(from.x, euler.x), from.y + ShorterWay(from.y, euler.y),
          from.z + ShorterWay(from.z, euler.z)};
  return AddTurn(t, from, to, euler, seconds);
}

uint64_t Tweens::RotateBy(Transform& t, Vec3 delta, float seconds) {
  if (!Finite(delta)) {
    Log::Warn("RotateBy on " + t.gameObject().name + " ignored: angle is not a number");
    return 0;
  }
  Vec3 from = t.localEulerAngles;
  return AddTurn(t, from, from + delta, from + delta, seconds);
}

uint64_t Tweens::FadeTo(Text& text, float alpha, float seconds) {
  return FadeSequence(text, {{alpha, seconds}});
}

uint64_t Tweens::FadeSequence(Text& text, std::vector<std::pair<float, float>> steps) {
  if (steps.empty()) return 0;
  Impl::Fade fade;
  fade.points.reserve(steps.size() + 1);
  fade.points.push_back({text.color.a});
  for (const auto& [alpha, seconds] : steps) {
    if (!std::isfinite(alpha)) {
      Log::Warn("Fade on " + text.gameObject().name + " ignored: alpha is not a number");
      return 0;
    }
    fade.points.back().ms = ToMs(seconds);
    fade.totalMs += fade.points.back().ms;
    fade.points.back().stacked = fade.totalMs;
    fade.points.push_back({std::clamp(alpha, 0.f, 1.f)});
  }
  fade.points.back().stacked = fade.totalMs;
  fade.id = impl_->nextId++;
  fade.owner = &text.gameObject();
  fade.startFrame = scene_.time.frameCount;
  fade.text = &text;
  fade.land = std::clamp(steps.back().first, 0.f, 1.f);
  ++impl_->owners[fade.owner].fades;
  impl_->fades.push_back(std::move(fade));
  return impl_->fades.back().id;
}

void Tweens::Run(Scene& scene) {
  const double dtMs = static_cast<double>(scene.time.deltaTime) * 1000.0;
  if (dtMs <= 0) return;  // paused
  const int64_t frame = scene.time.frameCount;
  for (Impl::Turn& t : impl_->turns) {
    if (!t.alive || t.startFrame == frame) continue;
    // Going at the end of this frame anyway, or written over by a newer turn from now on.
    if (t.owner->destroyed() || frame > t.overtakenIn) {
      t.alive = false;
      continue;
    }
    float p = t.Advance(dtMs, t.totalMs);
    if (p >= 1.f) {
      t.target->SetLocalEulerAngles(t.land);
      t.alive = false;
    } else {
      const float share = StepShare(p, t.totalMs, t.totalMs, t.totalMs);
      t.target->SetLocalEulerAngles({Lerp(t.from.x, t.to.x, share), Lerp(t.from.y, t.to.y, share),
                                     Lerp(t.from.z, t.to.z, share)});
    }
  }
  for (Impl::Fade& f : impl_->fades) {
    if (!f.alive || f.startFrame == frame) continue;
    if (f.owner->destroyed()) {
      f.alive = false;
      continue;
    }
    float p = f.Advance(dtMs, f.totalMs);
    if (p >= 1.f) {
      f.text->color.a = f.land;
      f.alive = false;
    } else {
      f.text->color.a = ValueAt(p, f.points, f.totalMs);
    }
  }
  auto dead = [](const Progress& p) { return !p.alive; };
  impl_->turns.erase(std::remove_if(impl_->turns.begin(), impl_->turns.end(), dead),
                     impl_->turns.end());
  auto deadFade = [this](const Impl::Fade& f) {
    if (f.alive) return false;
    auto it = impl_->owners.find(f.owner);
    if (it != impl_->owners.end() && --it->second.fades == 0 && it->second.lastTurn == 0)
      impl_->owners.erase(it);  // a floating number, done
    return true;
  };
  impl_->fades.erase(std::remove_if(impl_->fades.begin(), impl_->fades.end(), deadFade),
                     impl_->fades.end());
}

void Tweens::OnObjectRemoved(GameObject& object) {
  // Erased now, not merely flagged: the object's memory is freed right after this.
  // Most removals (eaten food) have nothing here.
  auto owned = impl_->owners.find(&object);
  if (owned == impl_->owners.end()) return;
  auto on = [&object](const Progress& p) { return p.owner == &object; };
  if (owned->second.lastTurn != 0) {
    impl_->turns.erase(std::remove_if(impl_->turns.begin(), impl_->turns.end(), on),
                       impl_->turns.end());
  }
  if (owned->second.fades != 0) {
    impl_->fades.erase(std::remove_if(impl_->fades.begin(), impl_->fades.end(), on),
                       impl_->fades.end());
  }
  impl_->owners.erase(owned);
}

void Tweens::Kill(uint64_t id) {
  for (auto& t : impl_->turns)
    if (t.id == id) t.alive = false;
  for (auto& f : impl_->fades)
    if (f.id == id) f.alive = false;
}

size_t Tweens::ActiveCount() const {
  auto alive = [](const Progress& p) { return p.alive; };
  return static_cast<size_t>(std::count_if(impl_->turns.begin(), impl_->turns.end(), alive) +
                             std::count_if(impl_->fades.begin(), impl_->fades.end(), alive));
}

}  // namespace arena
