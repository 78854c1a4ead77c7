// AnimationSound: lets an object's animation play sound effects by name, keyed where they belong in
// its clips (a shriek as a boss shows itself, a pop as a seed sprouts). Sounds that belong to one
// level come from its own table, so they are looked up there first.
#pragma once

#include <string>

#include "platform/scene/component.h"

namespace orv {

class AnimationSound : public Component {
 public:
  // Plays `name` from the scene's LocalAudioManager when it holds that name, else through the
  // persistent sound-effect player; nothing when neither does.
  void PlaySound(const std::string& name);
};

}  // namespace orv
