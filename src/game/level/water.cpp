/*
 * Both trigger callbacks filter bodies by tag and share Splash, which spawns the particle prefab
 * and schedules its removal.
 */
#include "game/level/water.h"

#include "game/level/sound_hook.h"
#include "platform/physics/collider_2d.h"
#include "platform/scene/engine.h"

namespace orv {
namespace {

bool Splashes(const GameObject& body) { return body.CompareTag("Hero") || body.CompareTag("Enemy"); }

}  // namespace

void Water::Splash(const GameObject& body) {
  if (!waterParticle) return;
  const GameObject* surface = waterSurface.get();
  // Without a surface object the splash falls back to the water object's own height.
  const float y = surface ? surface->transform().position().y : transform().position().y;
  // Each instance is given to Destroy with kSplashLife, so repeated crossings do not pile up
  // splashes.
  if (GameObject* splash = engine().Instantiate(waterParticle, {body.transform().position().x, y, 0}, transform().rotation()))
    engine().Destroy(splash, kSplashLife);
}

void Water::OnTriggerEnter2D(Collider2D& other) {
  if (Splashes(other.gameObject())) Splash(other.gameObject());
}

void Water::OnTriggerExit2D(Collider2D& other) {
  if (!Splashes(other.gameObject())) return;
  PlaySceneSound(engine(), "water_surface");
  Splash(other.gameObject());
}

}  // namespace orv
