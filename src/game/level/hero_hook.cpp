#include "game/level/hero_hook.h"

#include "platform/physics/collider_2d.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"

namespace orv {

HeroHook* HeroHookOf(GameObject& body) {
  return body.CompareTag("Hero") ? body.GetComponentInParent<HeroHook>() : nullptr;
}

HeroHook* HeroHookOf(const Ref<GameObject>& body) { return body ? HeroHookOf(*body) : nullptr; }

GameObject* TaggedHeroBody(Engine& engine) {
  GameObject* o = engine.FindWithTag("Hero");
  return o && HeroHookOf(*o) ? o : nullptr;
}

void HitHero(Collider2D& other, const char* deadMethod) {
  if (HeroHook* hero = HeroHookOf(other.gameObject())) hero->TakeHit(deadMethod);
}

}  // namespace orv
