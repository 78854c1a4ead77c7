// The start scene's controller: gives the preferences their first values, applies the music and sound
// switches to the mixer, then moves on to the main menu. Owned by its object in the scene "Start".
#pragma once

#include "platform/audio/audio_mixer.h"
#include "platform/scene/asset_cache.h"
#include "platform/scene/component.h"

namespace orv {

class TypeRegistry;

inline constexpr const char* kMainMenuScene = "MainMenu";

class StartSceneManager : public Component {
 public:
  Asset<AudioMixer> audioMixer;  // "Audio/MainMixer"

  void Start() override;
};

void RegisterStartScene(TypeRegistry& registry);

}  // namespace orv
