/*
 * Handles one pickup: Start looks up the level manager by object name, and the hero's entry shows
 * the effect, plays the sound, raises the manager's count and destroys the pickup.
 */
#include "game/level/light_essence.h"

#include "game/level/game_play_manager.h"
#include "game/level/sound_hook.h"
#include "platform/physics/collider_2d.h"
#include "platform/scene/engine.h"

namespace orv {

void LightEssence::Start() {
  if (GameObject* o = Find("GamePlayManager")) battleManager.Reset(o->GetComponent<GamePlayManager>());
}

void LightEssence::OnTriggerEnter2D(Collider2D& other) {
  if (!other.gameObject().CompareTag("Hero")) return;
  if (pickParticle) {
    // The effect is a separate object with its own delayed destroy, so it outlives the essence
    // removed below.
    if (GameObject* effect = engine().Instantiate(pickParticle, transform().position()))
      engine().Destroy(effect, kPickParticleLife);
  }
  PlaySound(engine(), "light_pickup");
  if (GamePlayManager* manager = battleManager.get()) manager->IncreseLightEssence(1);
  engine().Destroy(&gameObject());
}

}  // namespace orv
