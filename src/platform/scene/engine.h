// The engine: one object made in main (or a test) that owns every scene, object and service, and runs
// the frame. Components reach it through their own object; nothing else is global.
//
// The frame, in this order (RunFrame):
//   1. input is sampled            2. Start for components not yet started, in creation order
//   3. fixed steps of 0.02 game s (at most 8): FixedUpdate, systems' step (physics, contacts), Start
//   4. Update                      5. sequences resume, systems' late update (animators)
//   6. due delayed destroys are queued; the frame is drawn
//   7. queued destroys happen, pending scene loads and unloads take effect, services complete
#pragma once

#include <filesystem>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_set>
#include <vector>

#include "platform/core/input_state.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/sequence_scheduler.h"
#include "platform/core/time.h"
#include "platform/scene/asset_cache.h"
#include "platform/scene/engine_system.h"
#include "platform/scene/game_object.h"
#include "platform/scene/prefab.h"
#include "platform/scene/scene.h"
#include "platform/scene/type_registry.h"

namespace orv {

class SceneManager;

// The drawing surface in pixels: the window's size, or the off-screen frame of a headless run.
struct Screen {
  int width = 1920;
  int height = 1080;
};

struct EngineOptions {
  std::filesystem::path assetsRoot = "assets";
  uint64_t seed = 1;
  bool echoLog = true;
};

class Engine {
 public:
  explicit Engine(EngineOptions options = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // Services.
  Log& log() { return log_; }
  Time& time() { return time_; }
  const Time& time() const { return time_; }
  InputState& input() { return input_; }
  Random& random() { return random_; }
  TypeRegistry& registry() { return registry_; }
  AssetCache& assets() { return assets_; }
  SceneManager& sceneManager() { return *sceneManager_; }
  SequenceScheduler& sequences() { return sequences_; }
  Screen& screen() { return screen_; }

  template <class S>
  S& AddSystem(std::unique_ptr<S> system) {
    S& ref = *system;
    systems_.push_back({std::type_index(typeid(S)), std::move(system)});
    return ref;
  }
  template <class S>
  S* GetSystem() const {
    for (const auto& [type, sys] : systems_)
      if (type == std::type_index(typeid(S))) return static_cast<S*>(sys.get());
    for (const auto& [type, sys] : systems_)
      if (auto* s = dynamic_cast<S*>(sys.get())) return s;
    return nullptr;
  }

  // Objects. A new object goes into the parent's scene, else the active scene.
  GameObject& CreateObject(std::string name, Transform* parent = nullptr);
  // Builds a template at a world position; with no rotation given, the template's own. Awake runs on
  // the new objects inside the call. On bad template data: null, and the error is logged.
  GameObject* Instantiate(const Prefab& prefab, Vec3 position, std::optional<float> rotation = std::nullopt,
                          Transform* parent = nullptr);
  GameObject* Instantiate(const Asset<Prefab>& prefab, Vec3 position, std::optional<float> rotation = std::nullopt,
                          Transform* parent = nullptr);
  // Loads a template by resource path, then instantiates it.
  GameObject* Instantiate(const std::string& resourcePath, Vec3 position, std::optional<float> rotation = std::nullopt,
                          Transform* parent = nullptr);
  // At the end of this frame (children too), or after `delay` game seconds.
  void Destroy(GameObject* object, float delay = 0);
  void Destroy(Component* component);
  // Moves a root object (and its children) into the scene kept across single-mode loads.
  void DontDestroyOnLoad(GameObject& object);

  // Lookups: the persistent scene first, then scenes in load order; inside a scene depth first in
  // creation order. Only active objects are found.
  GameObject* Find(std::string_view name);
  GameObject* FindWithTag(std::string_view tag);
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
  template <class T>
  T* FindObjectOfType() {
    T* found = nullptr;
    ForEachActiveObject([&](GameObject& o) {
      for (const auto& c : o.components())
        if (auto* t = dynamic_cast<T*>(c.get())) {
          found = t;
          return false;
        }
      return true;
    });
    return found;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType() {
    std::vector<T*> out;
    ForEachActiveObject([&](GameObject& o) {
      for (const auto& c : o.components())
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
      return true;
    });
    return out;
  }
  // The first component that is of the registered type or a subclass of it.
  Component* FindObjectOfType(const TypeInfo& type);
  // Visits active objects in lookup order until the visitor answers false.
  void ForEachActiveObject(const std::function<bool(GameObject&)>& visit);
  // Every object of a scene in hierarchy order, active or not.
  void ForEachObject(const Scene& scene, const std::function<void(GameObject&)>& visit);

  // Scenes in lookup order: the persistent scene, then loaded scenes in load order.
  const std::vector<std::unique_ptr<Scene>>& scenes() const { return scenes_; }
  Scene& persistentScene() { return *scenes_.front(); }
  Scene* activeScene() { return activeScene_; }

  // One frame of `realDelta` real seconds. Headless runs pass exactly 1/60.
  void RunFrame(double realDelta);
  // The app goes to the background (true) or comes back (false): every active component is told.
  void SendApplicationPause(bool paused);
  size_t objectCount() const { return objects_.size(); }
  // The game asks to quit (the device service's quit): the front end ends its loop after this frame.
  void RequestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

 private:
  friend class GameObject;
  friend class Component;
  friend class SceneLoader;
  friend class SceneManager;

  GameObject& NewDetachedObject(std::string name);
  void FreeDetached(const std::vector<GameObject*>& objects);
  // Puts built roots into a scene and runs Awake and OnEnable where active, in hierarchy order.
  void Attach(const std::vector<GameObject*>& roots, Scene& scene, Transform* parent = nullptr);
  void RegisterComponent(Component& c);
  void Activate(GameObject& o, bool awakenAllowed);
  void RunStarts();
  void ProcessDestroys();
  void DestroyNow(GameObject& o);
  void UnloadSceneNow(Scene& scene);
  Scene& AddScene(const std::string& name);
  void RemoveScene(Scene& scene);
  void CompactComponents();
  void ForgetComponents(const std::unordered_set<const Component*>& gone);
  template <class F>
  void Guarded(Component& c, const char* hook, F&& f);

  EngineOptions options_;
  Log log_;
  Time time_;
  Screen screen_;
  InputState input_;
  Random random_;
  TypeRegistry registry_;
  AssetCache assets_;
  SequenceScheduler sequences_;
  std::unique_ptr<SceneManager> sceneManager_;
  std::vector<std::pair<std::type_index, std::unique_ptr<EngineSystem>>> systems_;

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Component*> behaviours_;  // creation order; null once destroyed, compacted each frame
  // The same, less the components found to have no FixedUpdate or Update of their own.
  std::vector<Component*> fixedList_;
  std::vector<Component*> updateList_;
  bool behavioursDirty_ = false;
  // Some component may have become ready to start (registered, activated, enabled) since the last
  // RunStarts; without it RunStarts skips its walk over every component.
  bool startsPending_ = false;
  std::vector<std::unique_ptr<Scene>> scenes_;
  Scene* activeScene_ = nullptr;
  int nextSceneHandle_ = 0;
  std::vector<Ref<Object>> destroyQueue_;
  struct DelayedDestroy {
    Ref<GameObject> object;
    double due;
  };
  std::vector<DelayedDestroy> delayedDestroys_;
  double fixedAccumulator_ = 0;
  bool quitRequested_ = false;
};

// Game code that throws ends only the hook that threw: the error is logged and the frame goes on.
template <class F>
void Engine::Guarded(Component& c, const char* hook, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    log_.Error(std::string("Exception in ") + (c.typeName().empty() ? "component" : c.typeName()) + "." + hook +
               " on \"" + c.gameObject().name() + "\": " + e.what());
  }
}

template <class T>
T* Component::FindComponentOn(std::string_view objectName) const {
  GameObject* o = engine().Find(objectName);
  return o ? o->GetComponent<T>() : nullptr;
}

template <class T>
T* Component::FindObjectOfType() const {
  return engine().FindObjectOfType<T>();
}
template <class T>
std::vector<T*> Component::FindObjectsOfType() const {
  return engine().FindObjectsOfType<T>();
}

}  // namespace orv
