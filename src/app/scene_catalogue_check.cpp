#include "app/scene_catalogue_check.h"

#include <functional>
#include <map>

#include "game/level/camera_controller.h"
#include "game/level/check_point_data.h"
#include "game/level/game_play_manager.h"
#include "platform/audio/audio_mixer.h"
#include "platform/render/material.h"
#include "platform/scene/engine.h"
#include "platform/scene/prefab.h"

namespace orv {

namespace {

// The first object of each name, and whether it and all its parents are active (the game's lookups
// by name see only objects active in the hierarchy).
struct Named {
  GameObject* object = nullptr;
  bool isActive = false;
};

void Collect(GameObject& o, bool parentActive, std::map<std::string, Named>& byName, bool& hasManager) {
  const bool active = parentActive && o.activeSelf();
  if (o.GetComponent<GamePlayManager>()) hasManager = true;
  auto& slot = byName[o.name()];
  // An active copy wins over an inactive one found earlier: that is the one a lookup returns.
  if (!slot.object || (!slot.isActive && active)) slot = {&o, active};
  for (Transform* child : o.transform().children()) Collect(child->gameObject(), active, byName, hasManager);
}

struct Required {
  const char* name;
  const char* component;  // the component the game takes from it, or null
  std::function<bool(GameObject&)> hasComponent;
};

template <class T>
std::function<bool(GameObject&)> Has() {
  return [](GameObject& o) { return o.GetComponent<T>() != nullptr; };
}

struct Resource {
  const char* path;
  const char* kind;
  std::function<Status(AssetCache&)> load;
};

template <class T>
std::function<Status(AssetCache&)> Loads(const char* path) {
  return [path](AssetCache& assets) {
    auto r = assets.Load<T>(path);
    return r.ok() ? Status::Ok() : Status::Fail(r.error());
  };
}

}  // namespace

void CheckSceneCatalogue(Engine& engine, const std::string& scene, const std::vector<GameObject*>& roots,
                         std::vector<std::string>& errors) {
  std::map<std::string, Named> byName;
  bool hasManager = false;
  for (GameObject* root : roots) Collect(*root, true, byName, hasManager);
  if (!hasManager) return;  // not a level

  // Every object a level's components look up by name.
  const Required required[] = {
      {"GamePlayManager", "GamePlayManager", Has<GamePlayManager>()},
      {"GamePlayCamera", "CameraController", Has<CameraController>()},
      {"CheckPointData", "CheckPointData", Has<CheckPointData>()},
      {"HeroSpawnPoint", nullptr, nullptr},
      {"Goal", nullptr, nullptr},
      {"ProgressText", nullptr, nullptr},
      {"LightEssenceText", nullptr, nullptr},
      {"LightEssenceDetail", nullptr, nullptr},
      {"PauseButton", nullptr, nullptr},
  };
  const std::string where = "level \"" + scene + "\": ";
  for (const Required& r : required) {
    auto it = byName.find(r.name);
    if (it == byName.end()) {
      errors.push_back(where + "missing the object \"" + r.name + "\"");
      continue;
    }
    if (!it->second.isActive) errors.push_back(where + "the object \"" + r.name + "\" is inactive, so it is never found");
    if (r.hasComponent && !r.hasComponent(*it->second.object))
      errors.push_back(where + "the object \"" + r.name + "\" has no " + r.component);
  }

  // The resources a level run loads.
  const Resource resources[] = {
      {"Audio/MainMixer", "audio mixer", Loads<AudioMixer>("Audio/MainMixer")},
      {"Prefabs/Heroes/Orvalen", "object template", Loads<Prefab>("Prefabs/Heroes/Orvalen")},
      {"Materials/Shadow", "material", Loads<Material>("Materials/Shadow")},
      {"Materials/FlashLight", "material", Loads<Material>("Materials/FlashLight")},
  };
  for (const Resource& r : resources)
    if (auto s = r.load(engine.assets()); !s.ok())
      errors.push_back(where + "the " + r.kind + " \"" + r.path + "\" cannot be loaded: " + s.error());
}

}  // namespace orv
