/*
 * Takes the witch through hits, flashes and bullet patterns. Start gathers the camera and
 * materials that the later calls use; without a camera, WaterBullet ends after the attack
 * animation. Firing and dying share firedSets_: WaterBullet records what it creates, and the fatal
 * TakeHit destroys what is left of it.
 */
#include "game/enemies/witch.h"

#include "platform/animation/animator.h"
#include "platform/core/log.h"
#include "platform/render/material.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/camera.h"
#include "platform/scene/engine.h"

namespace orv {

void Witch::Start() {
  InitialSetting();
  cam.Reset(Camera::Main(engine()));
  if (auto plain = Material::FromShader("Sprites/Default"); plain.ok())
    defaultMaterial = std::make_shared<Material>(std::move(plain).value());
  if (auto light = engine().assets().Load<Material>("Materials/FlashLight"); light.ok())
    lightMaterial = light.value();
  else
    log().Warning("Witch: " + light.error());
}

void Witch::TakeHit() {
  --hp;
  if (hp <= 0) {
    SlowDead();
    // What she fired dies with her: no bullet of a dead witch can still end a run.
    for (Ref<GameObject>& set : firedSets_)
      if (set) engine().Destroy(set.get());
    firedSets_.clear();
    return;
  }
  if (Animator* a = anim.get()) a->SetTrigger("Hurt");
  StartCoroutine(FlashHurt(kFlashDuration));
}

Sequence Witch::FlashHurt(float duration) {
  log().Info("Hurt");
  SetSpritesMaterial(lightMaterial);
  co_await WaitForSeconds{duration};
  SetSpritesMaterial(defaultMaterial);
}

void Witch::SetSpritesMaterial(const std::shared_ptr<Material>& material) {
  for (const Ref<SpriteRenderer>& s : sprites)
    if (s) s->SetMaterial(material);
}

void Witch::Showing() {
  if (Animator* a = anim.get()) a->SetTrigger("Showing");
}

void Witch::Homing() {
  if (Animator* a = anim.get()) a->SetTrigger("Attack");
}

void Witch::WaterBullet(int pattern) {
  if (isDead) return;
  if (Animator* a = anim.get()) a->SetTrigger("Attack");
  // With six sets, 0 to 5 are accepted; -1, 6 or an empty slot logs a warning, though the attack
  // animation has already been triggered.
  if (pattern < 0 || pattern >= static_cast<int>(bulletSet.size()) || !bulletSet[pattern]) {
    log().Warning("Witch: no bullet set for pattern " + std::to_string(pattern));
    return;
  }
  Camera* camera = cam.get();
  if (!camera) return;
  Transform& view = camera->transform();
  const Vec3 at = view.position();
  // With the camera at z -10, a depth of 10 puts the set 20 units away from it.
  GameObject* set = engine().Instantiate(bulletSet[pattern], {at.x, at.y, kBulletSetDepth}, view.rotation());
  if (!set) return;
  set->transform().SetParent(&view, true);
  engine().Destroy(set, kBulletSetLife);
  // Sets whose 4 seconds are up leave empty references behind; sweeping them here keeps the list
  // from growing with each shot.
  std::erase_if(firedSets_, [](const Ref<GameObject>& s) { return !s; });
  firedSets_.emplace_back(set);
}

}  // namespace orv
