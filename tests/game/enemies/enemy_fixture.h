// The level fixture with the local games service and its adapter, so the enemy achievements can be
// read back; helpers to place enemies and count the effects they leave.
#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "../level/level_fixture.h"
#include "game/data/google_play_game_script.h"
#include "game/data/gpgs_ids.h"
#include "platform/services/games_service_system.h"
#include "platform/services/local_games_service.h"
#include "platform/services/register_services.h"
#include "platform/storage/storage_service.h"
#include "support/engine_fixture.h"

namespace orv::test {

// An enemy body at (x, y): a static box tagged "Enemy" on the enemy layer, solid or a trigger.
inline nlohmann::json EnemyAt(const std::string& type, float x, float y, nlohmann::json fields = nlohmann::json::object(),
                              bool trigger = false, const std::string& name = "Foe") {
  fields["type"] = type;
  return {{"name", name}, {"tag", "Enemy"}, {"layer", 9}, {"transform", {{"position", {x, y, 0}}}},
          {"components", {{{"type", "Rigidbody2D"}, {"bodyType", "static"}},
                          {{"type", "BoxCollider2D"}, {"size", {0.8, 0.8}}, {"isTrigger", trigger}},
                          fields}}};
}

class EnemyTest : public LevelTest {
 protected:
  EnemyTest() { Fresh(); }

  // A new engine over a new data directory: no achievement progress yet.
  void Fresh() { FreshWithServices(); }
  // The small level with `extra`, and the games-service adapter running.
  void LoadLevel(nlohmann::json extra) {
    Load("level", SmallLevel(std::move(extra)));
    engine_->CreateObject("GooglePlayGameScript").AddComponent<GooglePlayGameScript>();
    Frames(1);
    Settle();
  }
  LocalGamesService& games() { return *engine_->GetSystem<GamesServiceSystem>()->local(); }
  void Settle() {
    for (int i = 0; i < 200 && games().pendingCount() > 0; ++i) Frames(1);
  }
  int Steps(const std::string& id) {
    Settle();
    for (const auto& a : games().Achievements())
      if (a.def->id == id) return a.currentSteps;
    return -1;
  }
  int Count(const std::string& name) {
    int n = 0;
    engine_->ForEachActiveObject([&](GameObject& o) {
      n += o.name() == name;
      return true;
    });
    return n;
  }
  // Runs frames until `gameSeconds` more of game time have passed.
  void GameSeconds(double gameSeconds) {
    const double end = engine_->time().time + gameSeconds;
    while (engine_->time().time < end) Frames(1);
  }

};

}  // namespace orv::test
