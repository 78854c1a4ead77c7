/*
 * Finds sprites and materials for a renderer through the engine's asset cache, and runs the
 * emitter behind a particle system. The emitter is built on demand: waking, playing and updating
 * go through EnsureEmitter, which replaces an emitter whose def has changed, while Stop and Clear
 * touch only one that exists.
 */
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/engine.h"

namespace orv {

void SpriteRenderer::SetMaterial(std::shared_ptr<Material> m) {
  // The name is read before the move below empties m.
  material.path = m ? m->Name() : std::string();
  material.ptr = std::move(m);
}

Status SpriteRenderer::SetMaterial(const std::string& resourcePath) {
  auto m = engine().assets().LoadAsset<Material>(resourcePath);
  if (!m.ok()) return Status::Fail(m.error());
  material = m.value();
  return Status::Ok();
}

Status SpriteRenderer::SetSprite(const std::string& path) {
  // A matching path whose sprite is not loaded falls through and is tried again.
  if (path == sprite.path && sprite) return Status::Ok();
  auto s = engine().assets().LoadAsset<Sprite>(path);
  if (!s.ok()) return Status::Fail(s.error());
  sprite = s.value();
  return Status::Ok();
}

void ParticleSystem::Awake() {
  random_.Seed(engine().random().NextU32());
  if (EnsureEmitter() && playOnAwake) emitter_->Play();
}

bool ParticleSystem::EnsureEmitter() {
  if (!def) return false;
  if (emitter_ && builtFrom_ == def.get()) return true;
  // The lambda holds this, so the emitter must not outlive the component.
  emitter_ = std::make_unique<ParticleEmitter>(*def, [this] {
    const float v = random_.Value();
    return v < 1.0f ? v : 0.0f;  // the emitter wants [0, 1)
  });
  builtFrom_ = def.get();
  return true;
}

void ParticleSystem::Update() {
  if (!emitter_ && !EnsureEmitter()) return;
  if (builtFrom_ != def.get()) {
    // A new def from data or game code: start over with it, playing if the old one was.
    const bool wasPlaying = isPlaying();
    emitter_.reset();
    // A def set to null ends here, with the old emitter already gone.
    if (!EnsureEmitter()) return;
    if (wasPlaying) emitter_->Play();
  }
  const Vec3 p = transform().position();
  emitter_->Update(time().deltaTime, {p.x, p.y});
}

void ParticleSystem::Play() {
  if (EnsureEmitter()) emitter_->Play();
}
void ParticleSystem::Stop() {
  if (emitter_) emitter_->Stop();
}
void ParticleSystem::Clear() {
  if (emitter_) emitter_->Clear();
}

}  // namespace orv
