/*
 * Ties an emitter's settings and play state to its component life cycle, while ParticleSimulation
 * does the stepping. Awake registers the emitter, Play sizes the pool and resets the clock, and
 * the next simulation run then emits the burst.
 */
#include "platform/anim/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/ParticleSimulation.h"
#include "platform/core/FieldTableBuilder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace arena {
namespace {
/// A pool this big is a typo in the scene's numbers, not an effect.
constexpr size_t kMaxParticles = 4096;
}  // namespace

const FieldTable& ParticleSystem::Fields() const {
  static const FieldTable t = FieldTable::Of<ParticleSystem>()
                                  .Field("sprite", &ParticleSystem::sprite)
                                  .Field("startColor", &ParticleSystem::startColor)
                                  .Field("rate", &ParticleSystem::rate)
                                  .Field("burst", &ParticleSystem::burst)
                                  .Field("lifetime", &ParticleSystem::lifetime)
                                  .Field("speed", &ParticleSystem::speed)
                                  .Field("size", &ParticleSystem::size)
                                  .Field("duration", &ParticleSystem::duration)
                                  .Field("sortingOrder", &ParticleSystem::sortingOrder)
                                  .Getter("liveParticles", [](const ParticleSystem& p) {
                                    return nlohmann::json(p.particles().size());
                                  });
  return t;
}

ParticleSystem::~ParticleSystem() {
  // The simulation holds a raw pointer to this emitter, so it must be dropped before the memory
  // goes.
  if (auto* sim = scene().FindSystem<ParticleSimulation>()) sim->Unregister(*this);
}

void ParticleSystem::Awake() { scene().System<ParticleSimulation>().Register(*this); }

void ParticleSystem::Start() { Play(); }

void ParticleSystem::OnEnable() {
  // Before Start has run this does nothing, which leaves the first play to Start.
  if (started()) Play();
}

void ParticleSystem::OnDisable() {
  Clear();
  playing_ = false;
}

void ParticleSystem::Play() {
  // The most alive at once: the burst plus one lifetime's worth of the rate.
  auto finite = [](float v) { return std::isfinite(v) ? std::max(0.f, v) : 0.f; };
  // Emission stops after duration and a particle lasts one lifetime, so the shorter of the two
  // bounds the flow. With the defaults, 30 * 0.5 gives 15, and with the burst of 12 and one spare
  // the capacity is 28.
  double flow = std::ceil(finite(rate) * std::min(finite(duration), finite(lifetime)));
  capacity_ = std::min(kMaxParticles,
                       static_cast<size_t>(std::max(0, burst)) + static_cast<size_t>(flow) + 1);
  // Particles still alive from an earlier play count against capacity_, so a replay on top of them
  // may emit fewer.
  if (pool_.capacity() < capacity_) pool_.reserve(capacity_);
  elapsed_ = 0;
  owed_ = 0;
  burstDue_ = true;
  playing_ = true;
}

}  // namespace arena
