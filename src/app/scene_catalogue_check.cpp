#include "app/scene_catalogue_check.h"

#include <map>

#include "app/boss_kinds.h"

#include "platform/audio/audio_mixer.h"
#include "platform/render/material.h"
#include "platform/scene/engine.h"
#include "platform/scene/prefab.h"
#include "platform/scene/scene_manager.h"

namespace orv {

namespace {

// The first object of each name, and whether it and all its parents are active (the game's lookups
// by name see only objects active in the hierarchy).
struct Named {
  GameObject* object = nullptr;
  bool isActive = false;
};

struct SceneIndex {
  std::map<std::string, Named> byName;
  std::vector<GameObject*> all;
};

void Collect(GameObject& o, bool parentActive, SceneIndex& index) {
  const bool active = parentActive && o.activeSelf();
  index.all.push_back(&o);
  auto& slot = index.byName[o.name()];
  // An active copy wins over an inactive one found earlier: that is the one a lookup returns.
  if (!slot.object || (!slot.isActive && active)) slot = {&o, active};
  for (Transform* child : o.transform().children()) Collect(child->gameObject(), active, index);
}

// Components are named as scene files name them, so a rule can name a type whichever module holds it.
bool HasComponent(const TypeRegistry& registry, const GameObject& o, const std::string& type) {
  const TypeInfo* info = registry.Find(type);
  if (!info) return false;
  for (const auto& c : o.components())
    if (info->isA(*c)) return true;
  return false;
}

bool AnyHas(const TypeRegistry& registry, const SceneIndex& index, const std::string& type) {
  for (GameObject* o : index.all)
    if (HasComponent(registry, *o, type)) return true;
  return false;
}

// An object the game finds by name in the scene, and the component it takes from it (or none).
struct NamedObject {
  const char* name;
  const char* component;
};

// What one kind of scene must hold: objects by name, and components found by type anywhere in it.
struct SceneRules {
  const char* kind;
  std::vector<NamedObject> objects;
  std::vector<const char*> components;
};

const SceneRules kLevel = {"level",
                           {{"GamePlayManager", "GamePlayManager"},
                            {"GamePlayCamera", "CameraController"},
                            {"CheckPointData", "CheckPointData"},
                            {"HeroSpawnPoint", nullptr},
                            {"Goal", nullptr},
                            {"ProgressText", nullptr},
                            {"LightEssenceText", nullptr},
                            {"LightEssenceDetail", nullptr},
                            {"PauseButton", nullptr}},
                           {"AudioManager"}};

// The scenes the game loads by name, each with its own list.
const std::map<std::string, SceneRules>& NamedScenes() {
  static const std::map<std::string, SceneRules> rules = {
      {"MainMenu", {"menu", {{"MainMenuManager", "MainMenuManager"}, {"DailyRewardPopUp", nullptr}}, {}}},
      {"Pause", {"overlay", {}, {"PauseManager"}}},
      {"GameOver",
       {"overlay", {{"GameoverProgressText", nullptr}, {"OutofHeartPanel", nullptr}, {"GameOverCanvas", "Canvas"}},
        {"GameOverManager"}}},
      {"GameClear", {"overlay", {}, {"GameClearManager"}}},
      {"Shop", {"overlay", {{"ShopCanvas", "Canvas"}}, {"ShopManager"}}},
      {"Settings", {"overlay", {}, {"SettingsManager"}}},
  };
  return rules;
}

const SceneRules kStart = {"start scene", {{"PlayerData", "PlayerData"}}, {}};

void CheckRules(const TypeRegistry& registry, const SceneRules& rules, const std::string& scene,
                const SceneIndex& index, std::vector<std::string>& errors) {
  const std::string where = std::string(rules.kind) + " \"" + scene + "\": ";
  for (const NamedObject& r : rules.objects) {
    auto it = index.byName.find(r.name);
    if (it == index.byName.end()) {
      errors.push_back(where + "missing the object \"" + r.name + "\"");
      continue;
    }
    if (!it->second.isActive && std::string(rules.kind) == "level")
      errors.push_back(where + "the object \"" + r.name + "\" is inactive, so it is never found");
    if (r.component && !HasComponent(registry, *it->second.object, r.component))
      errors.push_back(where + "the object \"" + r.name + "\" has no " + r.component);
  }
  for (const char* type : rules.components)
    if (!AnyHas(registry, index, type)) errors.push_back(where + "no object holds a " + type);
}

template <class T>
Status Loads(AssetCache& assets, const char* path) {
  auto r = assets.Load<T>(path);
  return r.ok() ? Status::Ok() : Status::Fail(r.error());
}

}  // namespace

void CheckSceneCatalogue(Engine& engine, const std::string& scene, const std::vector<GameObject*>& roots,
                         std::vector<std::string>& errors) {
  SceneIndex index;
  for (GameObject* root : roots) Collect(*root, true, index);
  const TypeRegistry& registry = engine.registry();

  if (auto named = NamedScenes().find(scene); named != NamedScenes().end()) {
    CheckRules(registry, named->second, scene, index, errors);
    return;
  }
  const auto& build = engine.sceneManager().buildScenes();
  // The first scene of the build is the game's start scene when it leads into the game (a test build
  // may start anywhere).
  const bool leadsIn = AnyHas(registry, index, "StartSceneManager") || AnyHas(registry, index, "FirstSceneLoader");
  if (!build.empty() && build.front() == scene && leadsIn) {
    CheckRules(registry, kStart, scene, index, errors);
    return;
  }
  if (!AnyHas(registry, index, "GamePlayManager")) return;  // not a level
  CheckRules(registry, kLevel, scene, index, errors);

  // The resources a level run loads.
  const std::string where = "level \"" + scene + "\": ";
  struct Resource {
    const char* path;
    const char* kind;
    Status status;
  };
  AssetCache& assets = engine.assets();
  const Resource resources[] = {
      {"Audio/MainMixer", "audio mixer", Loads<AudioMixer>(assets, "Audio/MainMixer")},
      {"Prefabs/Heroes/Orvalen", "object template", Loads<Prefab>(assets, "Prefabs/Heroes/Orvalen")},
      {"Materials/Shadow", "material", Loads<Material>(assets, "Materials/Shadow")},
      {"Materials/FlashLight", "material", Loads<Material>(assets, "Materials/FlashLight")},
      {"Prefabs/UI/Notice", "object template", Loads<Prefab>(assets, "Prefabs/UI/Notice")},
      {"Prefabs/UI/AdsShieldRewardPopUp", "object template", Loads<Prefab>(assets, "Prefabs/UI/AdsShieldRewardPopUp")},
      {"Prefabs/UI/AdsHeartRewardPopUp", "object template", Loads<Prefab>(assets, "Prefabs/UI/AdsHeartRewardPopUp")},
  };
  for (const Resource& r : resources)
    if (!r.status.ok()) errors.push_back(where + "the " + r.kind + " \"" + r.path + "\" cannot be loaded: " + r.status.error());

  // Each boss the level holds checks the data its fight needs.
  const BossCheckContext context{engine, scene, index.all, where};
  for (const BossKind& boss : BossKinds())
    if (boss.check && AnyHas(registry, index, boss.type)) boss.check(context, errors);
}

}  // namespace orv
