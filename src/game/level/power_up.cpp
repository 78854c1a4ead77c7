/*
 * Hands its power word to the hero on entry and then destroys itself. The tag alone decides the
 * pick: a tagged body without a hook still plays the sound and uses the pickup up.
 */
#include "game/level/power_up.h"

#include "game/level/hero_hook.h"
#include "game/level/sound_hook.h"
#include "platform/physics/collider_2d.h"
#include "platform/scene/engine.h"

namespace orv {

void PowerUp::OnTriggerEnter2D(Collider2D& other) {
  if (!other.gameObject().CompareTag("Hero")) return;
  PlaySound(engine(), "powerup_pickup");
  if (HeroHook* hero = HeroHookOf(other.gameObject())) hero->PickPower(powerUp);
  DestroyPowerup();
}

void PowerUp::DestroyPowerup() { engine().Destroy(&gameObject()); }

}  // namespace orv
