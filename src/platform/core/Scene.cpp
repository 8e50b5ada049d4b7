#include "platform/core/Scene.h"

#include <algorithm>
#include <atomic>
#include <cstddef>

#include "platform/core/Log.h"

namespace arena {

namespace {
// Float sums of frame times drift by a few ulps; a delay this close to done is done.
constexpr double kDelayEpsilon = 1e-6;
}  // namespace

Scene::Scene(SceneConfig config)
    : random(config.seed),
      settings(config.dataDir.empty() ? Settings() : Settings(config.dataDir)),
      resources(config.assetsDir),
      config_(std::move(config)) {}

Scene::~Scene() {
  // Objects go before the systems, so components can still unregister from them.
  delays_.clear();
  for (auto& o : objects_) o->transform_.children_.clear();
  while (!objects_.empty()) objects_.pop_back();
  systems_.clear();
  systemsBySlot_.clear();
}

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
  objects_.push_back(std::make_unique<GameObject>(*this, std::move(name), nextObjectId_++));
  GameObject& o = *objects_.back();
  if (parent) o.transform().SetParent(parent, false);
  return o;
}

GameObject& Scene::Instantiate(const Prefab& prefab, Vec3 position, Transform* parent) {
  GameObject& root = prefab.build(*this);
  root.transform().SetParent(parent, false);
  root.transform().SetPosition(position);
  root.transform().SetEulerAngles({0, 0, 0});
  AwakePending();
  return root;
}

const Prefab& Scene::AddPrefab(std::string name, std::function<GameObject&(Scene&)> build) {
  prefabs_.push_back(std::make_unique<Prefab>(Prefab{std::move(name), std::move(build)}));
  return *prefabs_.back();
}

void Scene::AwakePending() {
  if (pendingAwake_.empty()) return;
  // Every food item made wakes its components here: the batch and the list trade one
  // pair of buffers, so a steady frame allocates nothing. An Awake that instantiates
  // comes back in here with the spare taken and makes its own.
  std::vector<Component*> batch;
  batch.swap(awakeSpare_);
  while (!pendingAwake_.empty()) {
    batch.clear();
    batch.swap(pendingAwake_);
    for (Component* c : batch) {
      if (c->owner_->destroyed_) continue;
      c->awoken_ = true;
      c->startOrder_ = nextStartOrder_++;
      c->listed_ = true;
      pendingStart_.push_back(c);
      if (c->updates_) updateOrder_.push_back(c);
      c->Awake();
      if (c->enabled && c->owner_->activeInHierarchy()) c->OnEnable();
    }
  }
  batch.clear();
  awakeSpare_.swap(batch);
}

void Scene::Tick(float dt) {
  time.unscaledDeltaTime = dt;
  time.deltaTime = dt * time.timeScale;
  time.time += time.deltaTime;
  time.unscaledTime += dt;
  ++time.frameCount;

  AwakePending();
  RunPhase(FramePhase::Input);
  // A first run that sets the time scale (the menu freezing the game at launch)
  // decides this frame's time too: otherwise the launch frame runs at full speed
  // and every timer after Play comes a frame early.
  const float scale = time.timeScale;
  StartPending();
  if (time.timeScale != scale) {
    time.time -= time.deltaTime;
    time.deltaTime = dt * time.timeScale;
    time.time += time.deltaTime;
  }
  UpdateAll();
  RunDelays();
  RunPhase(FramePhase::AfterUpdate);
  RunPhase(FramePhase::Physics);
  RunPhase(FramePhase::Late);
  FlushRemovals();
}

void Scene::StartPending() {
  if (pendingStart_.empty()) return;
  // Index loop: a Start may create objects, which start on the next frame.
  starting_ = true;
  startEnd_ = pendingStart_.size();
  // Most frames start nothing and hide nothing: the list (a crowd's switched-off fists)
  // is then left as it is, without a second pass.
  bool sweep = false;
  for (startAt_ = 0; startAt_ < startEnd_; ++startAt_) {
    Component* c = pendingStart_[startAt_];
    if (c->started_) {
      sweep = true;
      continue;
    }
    if (!c->owner_->activeInHierarchy()) {
      sweep = true;
      continue;
    }
    if (!c->enabled || c->owner_->destroyed_) continue;
    sweep = true;
    c->started_ = true;
    c->Start();
  }
  starting_ = false;
  if (!sweep) return;
  // Switched-off ones stay listed. Hidden ones wait off the list, so the menus and
  // panels nobody opens cost a frame nothing; Relist puts them back when shown.
  std::erase_if(pendingStart_, [](Component* c) {
    if (c->started_) return true;
    if (c->owner_->activeInHierarchy() || c->owner_->destroyed_) return false;
    c->listed_ = false;
    return true;
  });
}

void Scene::Relist(GameObject& o) {
  if (o.destroyed_) return;
  for (auto& owned : o.components_) {
    Component* c = owned.get();
    if (c->listed_ || c->started_ || c->startOrder_ == 0) continue;
    auto at =
        std::lower_bound(pendingStart_.begin(), pendingStart_.end(), c->startOrder_,
                         [](const Component* a, uint64_t order) { return a->startOrder_ < order; });
    const size_t pos = static_cast<size_t>(at - pendingStart_.begin());
    pendingStart_.insert(at, c);
    c->listed_ = true;
    if (!starting_) continue;
    // In the list it would have been at `pos` all along: reached later in this walk
    // if that lies ahead, next frame if behind.
    if (pos <= startAt_) ++startAt_;
    ++startEnd_;
  }
}

void Scene::UpdateAll() {
  const size_t n = updateOrder_.size();
  // A crowd's components and objects lie all over memory: ask for the ones a few
  // places ahead while this one runs. The list only grows during the walk.
  constexpr size_t kAhead = 8;
  for (size_t i = 0; i < n; ++i) {
    if (i + kAhead < n) __builtin_prefetch(updateOrder_[i + kAhead]);
    if (i + kAhead / 2 < n) __builtin_prefetch(updateOrder_[i + kAhead / 2]->owner_);
    Component* c = updateOrder_[i];
    if (!c->started_ || !c->enabled || c->owner_->destroyed_) continue;
    if (!c->owner_->activeInHierarchy()) continue;
    c->Update();
  }
}

uint64_t Scene::AddDelay(Component& owner, float seconds, std::function<void()> then) {
  uint64_t id = nextDelayId_++;
  delays_.push_back({id, &owner, static_cast<double>(seconds), std::move(then), time.frameCount});
  return id;
}

void Scene::CancelDelay(uint64_t id) {
  for (auto& d : delays_)
    if (d.id == id) d.then = nullptr;
}

void Scene::RunDelays() {
  const size_t n = delays_.size();
  const double dt = time.deltaTime;
  for (size_t i = 0; i < n; ++i) {
    // The frame that starts a delay does not count towards it: a wait begun
    // mid-frame has not waited yet.
    if (!delays_[i].then || delays_[i].startFrame == time.frameCount) continue;
    delays_[i].remaining -= dt;
    if (delays_[i].remaining > kDelayEpsilon) continue;
    if (delays_[i].owner->owner_->destroyed_) {
      delays_[i].then = nullptr;
      continue;
    }
    auto then = std::move(delays_[i].then);
    delays_[i].then = nullptr;
    then();  // may push new delays: index access stays valid
  }
  delays_.erase(
      std::remove_if(delays_.begin(), delays_.end(), [](const PendingDelay& d) { return !d.then; }),
      delays_.end());
}

std::size_t Scene::NextSystemSlot() {
  static std::atomic<std::size_t> next{0};
  return next++;
}

void Scene::AddSystem(std::size_t slot, std::unique_ptr<SceneSystem> sys) {
  if (systemsBySlot_.size() <= slot) systemsBySlot_.resize(slot + 1, nullptr);
  systemsBySlot_[slot] = sys.get();
  systems_.push_back(std::move(sys));
  std::stable_sort(systems_.begin(), systems_.end(), [](const auto& a, const auto& b) {
    if (a->Phase() != b->Phase()) return a->Phase() < b->Phase();
    return a->Order() < b->Order();
  });
  systemPhases_.clear();
  for (const auto& s : systems_) systemPhases_.push_back(s->Phase());
}

void Scene::RunPhase(FramePhase phase) {
  // The list is sorted by phase: start at this phase's first system, stop past its last.
  size_t i = static_cast<size_t>(
      std::lower_bound(systemPhases_.begin(), systemPhases_.end(), phase) - systemPhases_.begin());
  for (; i < systems_.size() && systemPhases_[i] == phase; ++i) {
    SceneSystem* s = systems_[i].get();
    s->Run(*this);
    // A system made during Run (a hit's effect with the first emitter) re-sorts the
    // list and can shift this one right: find it again so no system runs twice.
    while (systems_[i].get() != s) ++i;
  }
}

}  // namespace arena
