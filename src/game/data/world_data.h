// WorldData: one world's bests in the player record (best progress, most light essences in one run).
// A plain value owned by the list that holds it (PlayerData::worldsData, PlayerDatabase::worldsData).
#pragma once

#include <string>

#include "platform/scene/field_codec.h"

namespace orv {

struct WorldData {
  std::string worldID;   // "forest", "raincity", ...; compared exactly
  int progress = 0;      // whole percent
  int lightEssence = 0;

  WorldData() = default;
  WorldData(std::string worldID, int progress, int lightEssence)
      : worldID(std::move(worldID)), progress(progress), lightEssence(lightEssence) {}

  // The entry's own text form: {"worldID":"forest","progress":100,"lightEssence":10}.
  std::string ToJson() const;

  bool operator==(const WorldData&) const = default;

  static void Describe(FieldSet<WorldData>& f) {
    f.Field("worldID", &WorldData::worldID).Field("progress", &WorldData::progress)
        .Field("lightEssence", &WorldData::lightEssence);
  }
};

}  // namespace orv
