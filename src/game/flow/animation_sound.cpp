/*
 * Plays a named effect from the first local table that lists it, and only otherwise through the
 * engine-wide call.
 */
#include "game/flow/animation_sound.h"

#include "game/flow/audio_manager.h"
#include "platform/scene/engine.h"

namespace orv {

void AnimationSound::PlaySound(const std::string& name) {
  for (LocalAudioManager* local : FindObjectsOfType<LocalAudioManager>())
    if (local->Has(name)) {
      local->Play(name);
      return;
    }
  orv::PlaySound(engine(), name);
}

}  // namespace orv
