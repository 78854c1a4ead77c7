#include "game/level/spike.h"

#include "game/level/hero_hook.h"
#include "platform/scene/game_object.h"
#include "platform/physics/collider_2d.h"

namespace orv {

HeroHook* HeroHookOf(GameObject& body) {
  return body.CompareTag("Hero") ? body.GetComponentInParent<HeroHook>() : nullptr;
}

void HitHero(Collider2D& other, const char* deadMethod) {
  if (HeroHook* hero = HeroHookOf(other.gameObject())) hero->TakeHit(deadMethod);
}

void Spike::OnTriggerEnter2D(Collider2D& other) { HitHero(other, "spike"); }

void PitHole::OnTriggerEnter2D(Collider2D& other) { HitHero(other, "hole"); }

}  // namespace orv
