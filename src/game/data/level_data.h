// LevelData: one entry of the level catalogue (world id, scene name, essences needed to enter it from
// the level before, the world's title). A plain value owned by LevelList::levels.
#pragma once

#include <string>

#include "platform/scene/field_codec.h"

namespace orv {

struct LevelData {
  std::string levelId;          // the world identifier ("forest")
  std::string levelSceneName;   // the scene that plays it
  int requireLightEssence = 0;  // total essences needed before it opens
  std::string title;            // the world's name as the player reads it ("Whispering Forest")

  static void Describe(FieldSet<LevelData>& f) {
    f.Field("levelId", &LevelData::levelId).Field("levelSceneName", &LevelData::levelSceneName)
        .Field("requireLightEssence", &LevelData::requireLightEssence).Field("title", &LevelData::title);
  }
};

}  // namespace orv
