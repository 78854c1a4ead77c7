#include "game/hero/hit_target.h"

#include "game/enemies/enemy.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/rigid_body_2d.h"
#include "platform/scene/game_object.h"

namespace orv {

Enemy* HitTarget(Collider2D& other) {
  GameObject& o = other.gameObject();
  if (!o.CompareTag("Enemy") && !o.CompareTag("Boss")) return nullptr;
  if (auto* e = o.GetComponent<Enemy>()) return e;
  if (Rigidbody2D* body = other.attachedRigidbody())
    if (auto* e = body->gameObject().GetComponent<Enemy>()) return e;
  return o.GetComponentInParent<Enemy>();
}

}  // namespace orv
