// The bosses the tools know about: autoplay reports whether a replay defeated a level's boss, and
// validate checks the scene data a fight needs. A boss is known by the registered type of its
// hittable body (an Enemy subclass such as "Witch"); each boss adds one row to BossKinds().
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/enemies/enemy.h"

namespace orv {

class Engine;
class GameObject;

// What a boss's own validate check is given: the level's name, every object of it (active or not,
// in hierarchy order), and the engine the scene was built in (its registry and asset cache).
struct BossCheckContext {
  Engine& engine;
  const std::string& scene;
  const std::vector<GameObject*>& objects;
  // "level \"raincity\": " — every error line starts with it.
  std::string where;
};

struct BossKind {
  std::string type;  // the registered type of the boss's hittable body, an Enemy
  // Checks of the fight's scene data; runs only for levels that hold this boss. May be empty.
  std::function<void(const BossCheckContext&, std::vector<std::string>& errors)> check;
};

const std::vector<BossKind>& BossKinds();

// The bosses of the running level, taken when it has loaded (a boss waiting inactive counts).
// Defeated once every boss body found is dead or gone.
class BossWatch {
 public:
  static BossWatch Take(Engine& engine, const std::vector<BossKind>& kinds = BossKinds());
  bool hasBoss() const { return !bosses_.empty(); }
  bool defeated() const;
  // "boss defeated", "boss alive", or "-" for a level without a boss.
  std::string Describe() const;

 private:
  std::vector<Ref<Enemy>> bosses_;
};

}  // namespace orv
