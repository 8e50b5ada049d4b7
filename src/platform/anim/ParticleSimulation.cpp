/*
 * Steps a scene's emitters once per run. In each emitter the live particles age and move first and
 * new ones are spawned after, so a fresh particle keeps age 0 and its origin until the next run.
 * Emitters register in Awake and unregister in their destructor, which keeps the raw pointers in
 * the list valid.
 */
#include "platform/anim/ParticleSimulation.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/ParticleSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"

namespace arena {

void ParticleSimulation::Register(ParticleSystem& emitter) {
  if (std::find(emitters_.begin(), emitters_.end(), &emitter) == emitters_.end())
    emitters_.push_back(&emitter);
}

void ParticleSimulation::Unregister(ParticleSystem& emitter) {
  emitters_.erase(std::remove(emitters_.begin(), emitters_.end(), &emitter), emitters_.end());
}

void ParticleSimulation::Run(Scene& scene) {
  const double dt = scene.time.deltaTime;
  if (dt <= 0) return;
  for (ParticleSystem* e : emitters_) {
    const GameObject& o = e->gameObject();
    if (!e->enabled || !e->started() || o.destroyed() || !o.activeInHierarchy()) continue;
    Simulate(*e, dt, scene.random);
  }
}

void ParticleSimulation::Simulate(ParticleSystem& e, double dt, Random& random) {
  const float step = static_cast<float>(dt);
  auto& pool = e.pool_;
  for (size_t i = 0; i < pool.size();) {
    Particle& p = pool[i];
    p.age += step;
    if (p.age >= p.lifetime) {
      p = pool.back();  // order does not matter: sparks of one emitter look alike
      pool.pop_back();
      // The particle swapped in from the back now sits at i and has not been aged yet, so i stays
      // put.
      continue;
    }
    p.position += p.velocity * step;
    p.color.a = e.startColor.a * (1.f - p.age / p.lifetime);
    ++i;
  }
  if (!e.playing_) return;
  // Handled before the duration check, so an emitter with duration 0 still gives its burst once.
  if (e.burstDue_) {
    e.burstDue_ = false;
    Emit(e, e.burst, random);
  }
  // Only the part of this frame inside the emitting window counts towards the rate.
  double window = std::min(dt, static_cast<double>(e.duration) - e.elapsed_);
  if (window > 0 && e.rate > 0) {
    // At rate 30, a 0.02 s window owes 0.6 and emits nothing; the next brings 1.2, emits one and
    // carries 0.2.
    e.owed_ += e.rate * window;
    int due = static_cast<int>(e.owed_);
    e.owed_ -= due;
    Emit(e, due, random);
  }
  e.elapsed_ += dt;
  if (e.elapsed_ >= e.duration) e.playing_ = false;
}

void ParticleSimulation::Emit(ParticleSystem& e, int count, Random& random) {
  // The negated test also refuses a NaN lifetime, whose particles would never reach their end.
  if (count <= 0 || !(e.lifetime > 0)) return;
  const Vec3 origin = e.transform().position();
  // Particles over capacity_ are dropped, not owed for later.
  for (int k = 0; k < count && e.pool_.size() < e.capacity_; ++k) {
    float angle = random.Range(0.f, 360.f) * kDegToRad;
    Particle p;
    p.position = origin;
    p.velocity = Vec3{std::cos(angle), std::sin(angle), 0} * e.speed;
    p.size = e.size;
    p.color = e.startColor;
    p.lifetime = e.lifetime;
    e.pool_.push_back(p);
  }
}

}  // namespace arena
