/*
 * Keeps one music object across scene loads: the first to wake sets up its source, and a later one
 * destroys its own object.
 */
#include "game/flow/bgm_manager.h"

#include "platform/scene/engine.h"

namespace orv {

void BGMManager::Awake() {
  if (bgmInstance && bgmInstance.get() != this) {
    // PlayMusic checks this flag, so a copy stays silent even if its Start still runs.
    isCopy_ = true;
    engine().Destroy(&gameObject());
    return;
  }
  bgmInstance.Reset(this);
  engine().DontDestroyOnLoad(gameObject());
  auto m = engine().assets().LoadAsset<AudioMixer>("Audio/MainMixer");
  if (m.ok()) mixer = m.value();
  SetUpSource(gameObject(), music, mixer, "Music");
}

void BGMManager::PlayMusic() {
  if (!isCopy_ && music.source) music.source->Play();
}

}  // namespace orv
