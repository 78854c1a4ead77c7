#include "game/hero/hit_target.h"

#include "game/enemies/enemy.h"
#include "game/hero/hero_motion.h"
#include "game/level/camera_controller.h"
#include "game/level/hero_hook.h"
#include "platform/scene/camera.h"
#include "platform/scene/engine.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/rigid_body_2d.h"
#include "platform/scene/game_object.h"

namespace orv {

namespace {
// The picture's jolt when a boss is struck: a tenth of a unit (about 10 pixels at 1080p), fading over
// a fifth of a second.
constexpr float kBossHitShake = 0.1f;
constexpr float kBossHitShakeTime = 0.2f;
}  // namespace

Enemy* HitTarget(Collider2D& other) {
  GameObject& o = other.gameObject();
  if (!o.CompareTag("Enemy") && !o.CompareTag("Boss")) return nullptr;
  if (auto* e = o.GetComponent<Enemy>()) return e;
  if (Rigidbody2D* body = other.attachedRigidbody())
    if (auto* e = body->gameObject().GetComponent<Enemy>()) return e;
  return o.GetComponentInParent<Enemy>();
}

void AfterStrike(Collider2D& other, const Enemy& enemy, bool wasDead) {
  Engine& engine = other.engine();
  if (!wasDead && enemy.isDead)
    if (GameObject* hero = TaggedHeroBody(engine))
      if (auto* motion = hero->GetComponent<HeroMotion>()) motion->FlashOnKill();
  if (other.gameObject().CompareTag("Boss"))
    if (Camera* camera = Camera::Main(engine))
      if (auto* view = camera->GetComponent<CameraController>()) view->KickView(kBossHitShakeTime, kBossHitShake);
}

}  // namespace orv
