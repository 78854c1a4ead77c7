// Witch: the City of Rain's boss. She waits inactive until the level's pattern areas call her up,
// fires sets of water bullets that ride in front of the camera, flashes on each of her first four
// hits and dies slowly on the fifth (her death animation calls BossDeath for the slow-motion finish).
// Lives on her object in the level scene, tagged "Boss"; her bullets are their own objects.
#pragma once

#include <memory>
#include <vector>

#include "game/enemies/enemy.h"
#include "platform/scene/prefab.h"

namespace orv {

class Camera;
class Material;
class SpriteRenderer;

class Witch : public Enemy {
 public:
  static constexpr int kHitPoints = 5;
  static constexpr float kFlashDuration = 0.1f;
  static constexpr float kBulletSetLife = 4.0f;
  static constexpr float kBulletSetDepth = 10.0f;  // world z of a bullet set; the camera sits at -10

  int hp = kHitPoints;
  std::vector<Asset<Prefab>> bulletSet;       // by pattern number 0 to 5; scene-set
  std::shared_ptr<Material> defaultMaterial;  // plain, made when she starts
  std::shared_ptr<Material> lightMaterial;    // "Materials/FlashLight", loaded when she starts
  std::vector<Ref<SpriteRenderer>> sprites;   // the sprites that flash; scene-set
  Ref<Camera> cam;                            // the main camera, taken when she starts

  void Start() override;
  // One hit: hurt and a flash while hit points remain, the slow death at 0 (no achievement, no hit
  // particle). Her bullet sets still in the air burst with her.
  void TakeHit() override;
  // Writes "Hurt", lights the sprites, and after `duration` game seconds gives them the plain material.
  Sequence FlashHurt(float duration);
  void Showing();
  // Her swoop; called from scene data.
  void Homing();
  // Fires set number `pattern` at the camera, riding with it for 4 game seconds. Nothing once she is dead.
  void WaterBullet(int pattern);

 private:
  void SetSpritesMaterial(const std::shared_ptr<Material>& material);
  std::vector<Ref<GameObject>> firedSets_;
};

}  // namespace orv
