// A particle system on an object: a ParticleEmitter playing its ParticleSystemDef asset at the object's
// position, simulated in game time in Update and drawn by the RenderSystem. World or local space comes
// from the def. Each system draws from its own generator, seeded once from the engine's Random, so
// adding a system never changes what the game's own random draws give.
#pragma once

#include <memory>
#include <string>

#include "platform/core/random.h"
#include "platform/render/particle_emitter.h"
#include "platform/scene/asset_cache.h"
#include "platform/scene/component.h"

namespace orv {

class ParticleSystem : public Component {
 public:
  Asset<ParticleSystemDef> def;    // nothing plays without one
  bool playOnAwake = true;
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;

  void Awake() override;
  void Update() override;

  // Starts emitting from the start of a cycle (no change while already playing).
  void Play();
  // Stops emitting; live particles finish their lives.
  void Stop();
  // Removes the live particles.
  void Clear();
  bool isPlaying() const { return emitter_ && emitter_->IsEmitting(); }
  bool isAlive() const { return emitter_ && emitter_->IsAlive(); }
  int particleCount() const { return emitter_ ? emitter_->AliveCount() : 0; }
  // Null until the object first woke with a def.
  const ParticleEmitter* emitter() const { return emitter_.get(); }

 private:
  // Makes the emitter for the current def when there is none or the def changed.
  bool EnsureEmitter();

  std::unique_ptr<ParticleEmitter> emitter_;
  const ParticleSystemDef* builtFrom_ = nullptr;
  Random random_;
};

}  // namespace orv
