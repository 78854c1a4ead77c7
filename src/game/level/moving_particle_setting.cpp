/*
 * Swaps the hero's step particles and sounds on entry, using either this area's set or the
 * manager's. There is no exit handler, so a set stays until something else applies another.
 */
#include "game/level/moving_particle_setting.h"

#include "game/level/game_play_manager.h"
#include "game/level/hero_hook.h"
#include "platform/physics/collider_2d.h"
#include "platform/scene/engine.h"

namespace orv {

void MovingParticleSetting::Start() {
  if (GameObject* o = Find("GamePlayManager")) gamePlayManager.Reset(o->GetComponent<GamePlayManager>());
}

void MovingParticleSetting::OnTriggerEnter2D(Collider2D& other) {
  HeroHook* hero = HeroHookOf(other.gameObject());
  if (!hero) return;
  if (isChangeParticle) {
    ApplyParticlesAndSounds(engine(), *hero, moveParticle, jumpParticle, landParticle, moveSound, jumpSound, landSound);
  } else if (GamePlayManager* m = gamePlayManager.get()) {
    // Read from the manager at the moment of entry, not copied in Start. Without a manager this
    // branch is skipped and the hero keeps his current set.
    ApplyParticlesAndSounds(engine(), *hero, m->moveParticle, m->jumpParticle, m->landParticle, m->moveSound,
                            m->jumpSound, m->landSound);
  }
}

}  // namespace orv
