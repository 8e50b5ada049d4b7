#include "platform/anim/AnimationSystem.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace arena {
namespace {

/// After a stall a looping clip replays at most this many passes, not hundreds.
constexpr double kMaxPassesPerFrame = 3;

Transform* FindChild(Transform& root, std::string_view path) {
  Transform* cur = &root;
  size_t start = 0;
  while (cur && start <= path.size()) {
    size_t end = std::min(path.find('/', start), path.size());
    std::string_view part = path.substr(start, end - start);
    Transform* next = nullptr;
    for (Transform* c : cur->children())
      if (!c->gameObject().destroyed() && c->gameObject().name == part) {
        next = c;
        break;
      }
    cur = next;
    start = end + 1;
  }
  return cur;
}

/// Bit for bit, so a -0 is still written over a 0 (later arithmetic may tell them apart).
bool SameBits(const Vec3& a, const Vec3& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

void Send(Animator& a, std::string_view name) {
  const auto& components = a.gameObject().components();
  // Index loop: a handler may add a component.
  for (size_t i = 0; i < components.size(); ++i) components[i]->OnAnimationEvent(name);
}

}  // namespace

AnimationSystem::AnimationSystem(Scene& scene) : scene_(scene) {}
AnimationSystem::~AnimationSystem() = default;

void AnimationSystem::Register(Animator& animator) {
  if (std::find(animators_.begin(), animators_.end(), &animator) == animators_.end())
    animators_.push_back(&animator);
}

void AnimationSystem::Unregister(Animator& animator) {
  animators_.erase(std::remove(animators_.begin(), animators_.end(), &animator), animators_.end());
  Unbind(animator);
}

void AnimationSystem::Unbind(Animator& a) {
  for (Transform* t : a.targets_) {
    if (!t) continue;
    auto it = targetUses_.find(t);
    if (it != targetUses_.end() && --it->second == 0) targetUses_.erase(it);
  }
}

const AnimatorController* AnimationSystem::Load(std::string_view path) {
  if (path.empty()) return nullptr;
  std::string key(path);
  if (auto it = controllers_.find(key); it != controllers_.end()) return it->second.get();
  auto& slot = controllers_[key];  // a failure stays cached as null: one log line only
  std::string text = scene_.resources.ReadText(key + ".json");
  if (text.empty()) {
    Log::Warn("Animator: no controller at " + key + ".json");
    return nullptr;
  }
  std::string error;
  slot = AnimatorController::Parse(text, error);
  if (!slot) Log::Warn("Animator: bad controller " + key + ".json: " + error);
  return slot.get();
}

void AnimationSystem::Run(Scene& scene) {
  const double dt = scene.time.deltaTime;
  if (dt <= 0) return;
  // Index loop: an event handler may instantiate objects with animators.
  for (size_t i = 0; i < animators_.size(); ++i) {
    Animator& a = *animators_[i];
    const GameObject& o = a.gameObject();
    if (!a.controller_ || !a.enabled || o.destroyed() || !o.activeInHierarchy()) continue;
    if (a.speed > 0) Step(a, dt * a.speed);
  }
}

void AnimationSystem::Step(Animator& a, double dt) {
  if (!a.bound_) Bind(a);
  const AnimatorController& c = *a.controller_;
  const AnimClip& clip = c.clips[static_cast<size_t>(c.states[static_cast<size_t>(a.state_)].clip)];
  const double length = clip.length;
  double from = a.stateTime_;
  bool fromIncluded = a.fresh_;
  a.fresh_ = false;
  double remaining = dt;
  if (clip.loop && remaining > kMaxPassesPerFrame * length)
    remaining = std::fmod(remaining, length) + (kMaxPassesPerFrame - 1) * length;
  for (;;) {
    double to = from + remaining;
    bool wraps = clip.loop && to > length;
    if (!wraps) to = std::min(to, length);  // a one-shot clip holds its last pose
    a.stateTime_ = wraps ? length : to;
    if (!FireEvents(a, clip, from, a.stateTime_, fromIncluded)) break;
    if (!wraps) break;
    remaining = to - length;
    from = 0;
    fromIncluded = true;  // a new pass: its events at time 0 are due
    a.stateTime_ = 0;
  }
  Pose(a);
}

bool AnimationSystem::FireEvents(Animator& a, const AnimClip& clip, double from, double to,
                                 bool fromIncluded) {
  const uint32_t entries = a.entries_;
  for (const AnimEvent& e : clip.events) {
    if (e.time > to) break;
    if (e.time < from || (e.time == from && !fromIncluded)) continue;
    Send(a, e.name);
    if (a.entries_ != entries) return false;
  }
  return true;
}

void AnimationSystem::Bind(Animator& a) {
  a.bound_ = true;
  Unbind(a);
  const auto& paths = a.controller_->targets;
  a.targets_.assign(paths.size(), nullptr);
  a.restScales_.assign(paths.size(), Vec3{1, 1, 1});
  for (size_t i = 0; i < paths.size(); ++i) {
    a.targets_[i] = FindChild(a.transform(), paths[i]);
    if (a.targets_[i]) {
      a.restScales_[i] = a.targets_[i]->localScale;
      ++targetUses_[a.targets_[i]];
    } else {
      Log::Warn("Animator on " + a.gameObject().name + ": no child " + paths[i]);
    }
  }
}

void AnimationSystem::Pose(Animator& a) {
  const AnimatorController& c = *a.controller_;
  const AnimClip& clip = c.clips[static_cast<size_t>(c.states[static_cast<size_t>(a.state_)].clip)];
  const float time = static_cast<float>(a.stateTime_);
  if (a.keyHints_.size() < clip.tracks.size()) a.keyHints_.resize(clip.tracks.size(), 0);
  for (size_t k = 0; k < clip.tracks.size(); ++k) {
    const AnimTrack& track = clip.tracks[k];
    const size_t i = static_cast<size_t>(track.target);
    Transform* t = a.targets_[i];
    if (!t) continue;
    const Vec2 s = track.Sample(time, a.keyHints_[k]);
    const float v[2] = {s.x, s.y};
    // A pose already standing is not written again: a held last key or a still clip
    // then marks nothing changed (and moves nothing the physics or the UI watch).
    switch (track.property) {
      case AnimProperty::Position: {
        const Vec3 p{v[0], v[1], t->localPosition.z};
        if (!SameBits(p, t->localPosition)) t->SetLocalPosition(p);
        break;
      }
      case AnimProperty::Rotation: {
        const Vec3 e{t->localEulerAngles.x, t->localEulerAngles.y, v[0]};
        if (!SameBits(e, t->localEulerAngles)) t->SetLocalEulerAngles(e);
        break;
      }
      case AnimProperty::Scale: {
        const Vec3 sc{a.restScales_[i].x * v[0], a.restScales_[i].y * v[1], t->localScale.z};
        if (!SameBits(sc, t->localScale)) t->SetLocalScale(sc);
        break;
      }
    }
  }
}

void AnimationSystem::OnObjectRemoved(GameObject& object) {
  // The animator of a removed object unregisters itself; a removed fist just stops moving.
  // Most removed objects (food) are nobody's target: one look-up, no walk.
  const Transform* removed = &object.transform();
  auto it = targetUses_.find(removed);
  if (it == targetUses_.end()) return;
  targetUses_.erase(it);
  for (Animator* a : animators_)
    for (Transform*& t : a->targets_)
      if (t == removed) t = nullptr;
}

}  // namespace arena
