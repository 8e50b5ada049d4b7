#include "platform/anim/ParticleSystem.h"

namespace arena {

const FieldTable& ParticleSystem::Fields() const {
  static const FieldTable t = FieldTable::Of<ParticleSystem>()
                                  .Field("sprite", &ParticleSystem::sprite)
                                  .Field("startColor", &ParticleSystem::startColor)
                                  .Field("rate", &ParticleSystem::rate)
                                  .Field("burst", &ParticleSystem::burst)
                                  .Field("lifetime", &ParticleSystem::lifetime)
                                  .Field("speed", &ParticleSystem::speed)
                                  .Field("size", &ParticleSystem::size)
                                  .Field("duration", &ParticleSystem::duration);
  return t;
}

}  // namespace arena
