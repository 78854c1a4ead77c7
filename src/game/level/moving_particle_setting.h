// A stretch of the level with its own running, jumping and landing particles and sounds: the hero
// entering the area takes this set, or the level's defaults again when `isChangeParticle` is false.
#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/scene/component.h"
#include "platform/scene/prefab.h"

namespace orv {

class GamePlayManager;

class MovingParticleSetting : public Component {
 public:
  bool isChangeParticle = true;
  Ref<GamePlayManager> gamePlayManager;
  Asset<Prefab> moveParticle, jumpParticle, landParticle;
  Asset<AudioClip> moveSound, jumpSound, landSound;

  void Start() override;
  void OnTriggerEnter2D(Collider2D& other) override;
};

}  // namespace orv
