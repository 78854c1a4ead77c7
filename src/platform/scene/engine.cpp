/*
 * Builds, activates, updates and frees the objects of all scenes, and drives the frame that ties
 * these steps together. Objects are built detached, then Attach links them into a scene, registers
 * their components and wakes them; RunStarts and the loops of RunFrame take over from there.
 * Destruction runs the other way: Destroy only queues, and ProcessDestroys later runs the hooks,
 * nulls the component lists and frees the memory. Hooks may create, move or destroy objects while
 * a walk is under way, so the loops go by index and the lists are compacted only at the end of a
 * frame.
 */
#include "platform/scene/engine.h"

#include <algorithm>
#include <unordered_set>

#include "platform/scene/camera.h"
#include "platform/scene/scene_loader.h"
#include "platform/scene/scene_manager.h"

namespace orv {

// The initialisers read options_, not the parameter, which has already been moved from. That works
// because options_ is declared before the members that use it.
Engine::Engine(EngineOptions options)
    : options_(std::move(options)),
      random_(options_.seed),
      assets_(options_.assetsRoot),
      sequences_(time_, &log_),
      sceneManager_(std::make_unique<SceneManager>(*this)) {
  log_.SetEcho(options_.echoLog);
  RegisterPrefabLoader(assets_);
  registry_.Register<Camera>("Camera")
      .Field("orthographicSize", &Camera::orthographicSize)
      .Field("backgroundColor", &Camera::backgroundColor);
  // Must be the first scene added: persistentScene() returns the front of the list, and lookups
  // visit it first. It gets handle 0 and "Untitled" gets handle 1.
  scenes_.push_back(std::make_unique<Scene>("DontDestroyOnLoad", nextSceneHandle_++, true));
  activeScene_ = &AddScene("Untitled");
}

Engine::~Engine() {
  // Components may reach services (physics, audio) while they are freed: objects go first, and the
  // scene manager before them, since it frees the loads it still holds.
  sceneManager_.reset();
  // This calls no OnDisable or OnDestroy hooks. Each component's destructor still asks the engine
  // to stop its sequences, so the scheduler has to outlive the objects.
  objects_.clear();
  behaviours_.clear();
  fixedList_.clear();
  updateList_.clear();
  systems_.clear();
}

// ---- objects ---------------------------------------------------------------------------------

GameObject& Engine::NewDetachedObject(std::string name) {
  auto obj = std::make_unique<GameObject>(*this, std::move(name));
  // The object's own index in objects_, which lets FreeDetached remove it without a search.
  // Whatever moves an entry must update it.
  obj->slot_ = objects_.size();
  GameObject& ref = *obj;
  objects_.push_back(std::move(obj));
  return ref;
}

void Engine::FreeDetached(const std::vector<GameObject*>& roots) {
  // Frees whole trees: each given object and all its descendants, once each.
  std::vector<GameObject*> objects;
  std::unordered_set<GameObject*> seen;
  std::vector<GameObject*> stack(roots.begin(), roots.end());
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    if (!seen.insert(o).second) continue;
    objects.push_back(o);
    for (Transform* c : o->transform_.children_) stack.push_back(&c->gameObject());
  }
  // Child lists are emptied across the whole set before the first object is freed, so none of them
  // points at freed memory during the loop below.
  for (GameObject* o : objects) o->transform_.children_.clear();
  for (GameObject* o : objects) {
    const size_t slot = o->slot_;
    if (slot < objects_.size() && objects_[slot].get() == o) {
      // Swaps the object with the last one and pops it, so the rest need not shift. Freeing slot 1
      // of 4 moves the object in slot 3 to slot 1 and sets its slot_ to 1. The order of objects_
      // therefore means nothing; creation order lives in the component lists.
      std::swap(objects_[slot], objects_.back());
      objects_[slot]->slot_ = slot;
      objects_.pop_back();
    }
  }
}

GameObject& Engine::CreateObject(std::string name, Transform* parent) {
  GameObject& o = NewDetachedObject(std::move(name));
  Attach({&o}, parent ? *parent->gameObject().scene() : *activeScene_, parent);
  return o;
}

// Adds the component to all three lists, so it must be called once per component. The frame loops
// later drop it from the lists whose hook it does not override.
void Engine::RegisterComponent(Component& c) {
  behaviours_.push_back(&c);
  fixedList_.push_back(&c);
  updateList_.push_back(&c);
  startsPending_ = true;
}

// Entries are nulled rather than erased, so a loop that is walking a list by index keeps its
// place. Every such loop has to test for null until CompactComponents has run.
void Engine::ForgetComponents(const std::unordered_set<const Component*>& gone) {
  if (gone.empty()) return;
  for (auto* list : {&behaviours_, &fixedList_, &updateList_})
    for (Component*& c : *list)
      if (c && gone.count(c)) c = nullptr;
  behavioursDirty_ = true;
}

void Engine::Attach(const std::vector<GameObject*>& roots, Scene& scene, Transform* parent) {
  // First make the whole tree part of the scene, so every Awake can find every object of the load.
  std::vector<GameObject*> order;
  std::vector<Transform*> stack;
  for (auto it = roots.rbegin(); it != roots.rend(); ++it) stack.push_back(&(*it)->transform());
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    order.push_back(&t->gameObject());
    for (auto c = t->children().rbegin(); c != t->children().rend(); ++c) stack.push_back(*c);
  }
  for (GameObject* r : roots) {
    if (parent) {
      r->transform_.parent_ = parent;
      parent->children_.push_back(&r->transform_);
    } else {
      scene.roots_.push_back(r);
    }
  }
  // Relies on parents coming first: a child's active state is worked out from its parent's, which
  // must already be up to date. No hook runs in this pass.
  for (GameObject* o : order) {
    o->scene_ = &scene;
    o->attached_ = true;
    const GameObject* p = o->transform_.parent_ ? &o->transform_.parent_->gameObject() : nullptr;
    o->activeInHierarchy_ = o->activeSelf_ && (!p || p->activeInHierarchy_);
    for (auto& c : o->components_) c->objectActive_ = o->activeInHierarchy_;
    for (auto& c : o->components_) RegisterComponent(*c);
  }
  // All Awakes of one object run before its OnEnables, and both before the next object's. The
  // active flag is tested again for each component because an earlier hook may have switched the
  // object off. Indexing with a fresh size also reaches components that a hook appends.
  for (GameObject* o : order) {
    if (!o->activeInHierarchy_ || o->destroying_) continue;
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component& c = *o->components_[i];
      if (!c.awoken_ && o->activeInHierarchy_) {
        // Set before the call, so a hook that toggles its own object and comes back through
        // Activate does not run Awake twice.
        c.awoken_ = true;
        Guarded(c, "Awake", [&] { c.Awake(); });
      }
    }
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component& c = *o->components_[i];
      if (c.awoken_ && c.enabled_ && o->activeInHierarchy_ && !c.enabledCalled_) {
        c.enabledCalled_ = true;
        Guarded(c, "OnEnable", [&] { c.OnEnable(); });
      }
    }
  }
}

void Engine::Activate(GameObject& root, bool awakenAllowed) {
  // Recomputes the active state of a subtree after SetActive or a re-parent, running the hooks of
  // each object whose state changed, parents before children.
  std::vector<GameObject*> stack{&root};
  while (!stack.empty()) {
    GameObject& o = *stack.back();
    stack.pop_back();
    const GameObject* p = o.transform_.parent_ ? &o.transform_.parent_->gameObject() : nullptr;
    // An object that is not attached yet counts as inactive whatever its own flag says, so no
    // hooks run on a tree still being built.
    const bool now = o.activeSelf_ && (!p || p->activeInHierarchy_) && o.attached_;
    if (now != o.activeInHierarchy_) {
      o.activeInHierarchy_ = now;
      // The fixed and update loops test only this copy, so it has to change together with
      // activeInHierarchy_.
      for (auto& c : o.components_) c->objectActive_ = now;
      if (now) startsPending_ = true;
      if (now && awakenAllowed) {
        for (size_t i = 0; i < o.components_.size(); ++i) {
          Component& c = *o.components_[i];
          if (!c.awoken_) {
            c.awoken_ = true;
            Guarded(c, "Awake", [&] { c.Awake(); });
          }
        }
        for (size_t i = 0; i < o.components_.size(); ++i) {
          Component& c = *o.components_[i];
          if (c.enabled_ && o.activeInHierarchy_ && !c.enabledCalled_) {
            c.enabledCalled_ = true;
            Guarded(c, "OnEnable", [&] { c.OnEnable(); });
          }
        }
      } else if (!now) {
        for (size_t i = 0; i < o.components_.size(); ++i) {
          Component& c = *o.components_[i];
          // Stopped for disabled components too, which get no OnDisable here. OnDisable cannot
          // start new ones, since the object already counts as inactive and StartCoroutine then
          // returns an empty handle.
          sequences_.StopAll(&c);
          if (c.enabledCalled_) {
            c.enabledCalled_ = false;
            Guarded(c, "OnDisable", [&] { c.OnDisable(); });
          }
        }
      }
    }
    // Children are visited even if this object's state did not change, and their list is read
    // after the hooks, so re-parenting done by a hook is taken into account.
    for (auto it = o.transform_.children_.rbegin(); it != o.transform_.children_.rend(); ++it)
      stack.push_back(&(*it)->gameObject());
  }
}

GameObject* Engine::Instantiate(const Prefab& prefab, Vec3 position, std::optional<float> rotation, Transform* parent) {
  SceneLoader loader(*this);
  auto built = loader.BuildTemplate(prefab);
  if (!built.ok()) {
    log_.Error("Instantiate failed: " + built.error());
    return nullptr;
  }
  GameObject* root = built.value();
  root->transform_.SetPosition(position);
  if (rotation) root->transform_.SetRotation(*rotation);
  if (parent) {
    // The template is built at the world position given, then hung under the parent keeping it.
    const Vec3 worldPos = root->transform_.position();
    const float worldRot = root->transform_.rotation();
    Attach({root}, *parent->gameObject().scene(), parent);
    root->transform_.SetPosition(worldPos);
    root->transform_.SetRotation(worldRot);
  } else {
    Attach({root}, *activeScene_);
  }
  return root;
}

// An empty asset gives null without a log entry, unlike a failed load or build, so optional
// template fields can be passed straight in.
GameObject* Engine::Instantiate(const Asset<Prefab>& prefab, Vec3 position, std::optional<float> rotation, Transform* parent) {
  if (!prefab) return nullptr;
  return Instantiate(*prefab, position, rotation, parent);
}

GameObject* Engine::Instantiate(const std::string& resourcePath, Vec3 position, std::optional<float> rotation, Transform* parent) {
  auto p = assets_.Load<Prefab>(resourcePath);
  if (!p.ok()) {
    log_.Error("Instantiate failed: " + p.error());
    return nullptr;
  }
  return Instantiate(*p.value(), position, rotation, parent);
}

// A delayed destroy only records a due time: at game time 12 with a delay of 1.5 it is due at
// 13.5. The object is not marked as destroying meanwhile, so an immediate Destroy can still take
// it earlier. The mark keeps an object from being queued twice.
void Engine::Destroy(GameObject* object, float delay) {
  if (!object) return;
  if (delay > 0) {
    delayedDestroys_.push_back({Ref<GameObject>(object), time_.time + delay});
    return;
  }
  if (object->destroying_) return;
  object->destroying_ = true;
  destroyQueue_.emplace_back(static_cast<Object*>(object));
}

void Engine::Destroy(Component* component) {
  if (!component) return;
  destroyQueue_.emplace_back(static_cast<Object*>(component));
}

// Moves the whole tree that the object belongs to, even when given a child. Only scene membership
// changes: no hooks run and the active state stays as it was. A tree without a scene, or one
// already kept, is left alone.
void Engine::DontDestroyOnLoad(GameObject& object) {
  GameObject& root = object.transform_.root().gameObject();
  if (!root.scene_ || root.scene_->persistent_) return;
  auto& roots = root.scene_->roots_;
  roots.erase(std::remove(roots.begin(), roots.end(), &root), roots.end());
  Scene& keep = persistentScene();
  keep.roots_.push_back(&root);
  std::vector<Transform*> stack{&root.transform_};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    t->gameObject().scene_ = &keep;
    for (Transform* c : t->children_) stack.push_back(c);
  }
}

void Engine::DestroyNow(GameObject& root) {
  // Hooks first for the whole subtree (parents before children), then the memory.
  std::vector<GameObject*> order;
  std::vector<GameObject*> stack{&root};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    order.push_back(o);
    for (auto it = o->transform_.children_.rbegin(); it != o->transform_.children_.rend(); ++it)
      stack.push_back(&(*it)->gameObject());
  }
  for (GameObject* o : order) {
    // Marked before the object's own hooks, so a Destroy on itself from one of them is not queued.
    o->destroying_ = true;
    for (auto& c : o->components_) {
      sequences_.StopAll(c.get());
      if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        Guarded(*c, "OnDisable", [&] { c->OnDisable(); });
      }
      if (c->awoken_) Guarded(*c, "OnDestroy", [&] { c->OnDestroy(); });
    }
  }
  // Hooks may have re-parented or destroyed things; detach what is left of the tree now.
  if (root.transform_.parent_) {
    root.transform_.DetachFromParent();
  } else if (root.scene_) {
    auto& roots = root.scene_->roots_;
    roots.erase(std::remove(roots.begin(), roots.end(), &root), roots.end());
  }
  // The lists must forget these components before the memory goes, or the frame loops would follow
  // dangling pointers.
  std::unordered_set<const Component*> gone;
  for (GameObject* o : order)
    for (auto& c : o->components_) gone.insert(c.get());
  ForgetComponents(gone);
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    GameObject* o = *it;
    // Children still listed under this object were destroyed with it.
    o->transform_.children_.clear();
    o->transform_.parent_ = nullptr;
  }
  // Every child list in the set is empty by now, so this frees exactly the objects gathered in
  // order.
  FreeDetached(order);
}

// The queue is moved out before it is walked, because hooks may call Destroy and append to it.
// What they add is handled in the next round of the loop, so the queue is empty on return.
void Engine::ProcessDestroys() {
  while (!destroyQueue_.empty()) {
    auto queue = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (auto& ref : queue) {
      Object* target = ref.get();
      if (!target) continue;
      if (auto* o = dynamic_cast<GameObject*>(target)) {
        DestroyNow(*o);
      } else if (auto* c = dynamic_cast<Component*>(target)) {
        GameObject& owner = c->gameObject();
        sequences_.StopAll(c);
        if (c->enabledCalled_) {
          c->enabledCalled_ = false;
          Guarded(*c, "OnDisable", [&] { c->OnDisable(); });
        }
        if (c->awoken_) Guarded(*c, "OnDestroy", [&] { c->OnDestroy(); });
        // Has to come before the erase below, which frees the component.
        ForgetComponents({c});
        auto& list = owner.components_;
        list.erase(std::remove_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; }), list.end());
      }
    }
  }
}

// Runs at the end of the frame, when no loop is walking the lists. Erasing index 2 during a walk
// would shift index 3 into its place, and the walk would skip it. The remaining entries keep their
// creation order.
void Engine::CompactComponents() {
  if (!behavioursDirty_) return;
  for (auto* list : {&behaviours_, &fixedList_, &updateList_})
    list->erase(std::remove(list->begin(), list->end(), nullptr), list->end());
  behavioursDirty_ = false;
}

// ---- scenes ----------------------------------------------------------------------------------

Scene& Engine::AddScene(const std::string& name) {
  // Scenes are held by pointer, so references to them stay valid when this vector grows.
  scenes_.push_back(std::make_unique<Scene>(name, nextSceneHandle_++, false));
  return *scenes_.back();
}

void Engine::UnloadSceneNow(Scene& scene) {
  scene.unloading_ = true;
  // A copy, since DestroyNow erases from the scene's own list. The search below skips roots that a
  // hook has meanwhile destroyed or moved to another scene; such a pointer is compared but not
  // followed.
  const auto roots = scene.roots_;
  for (GameObject* r : roots) {
    if (std::find(scene.roots_.begin(), scene.roots_.end(), r) != scene.roots_.end()) DestroyNow(*r);
  }
  // Finishes destroys queued by the hooks while the scene still exists, since its objects point to
  // it.
  ProcessDestroys();
  RemoveScene(scene);
}

void Engine::RemoveScene(Scene& scene) {
  if (activeScene_ == &scene) activeScene_ = nullptr;
  scenes_.erase(std::remove_if(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s.get() == &scene; }),
                scenes_.end());
  // More than one scene left means one besides the persistent scene, and the last loaded becomes
  // active. Otherwise an empty "Untitled" is made, so there is an active scene to create objects
  // in.
  if (!activeScene_) activeScene_ = scenes_.size() > 1 ? scenes_.back().get() : &AddScene("Untitled");
}

// ---- lookups ---------------------------------------------------------------------------------

void Engine::ForEachActiveObject(const std::function<bool(GameObject&)>& visit) {
  std::vector<GameObject*> stack;
  for (const auto& scene : scenes_) {
    for (auto it = scene->roots_.rbegin(); it != scene->roots_.rend(); ++it) stack.push_back(*it);
    while (!stack.empty()) {
      GameObject* o = stack.back();
      stack.pop_back();
      if (!o->activeInHierarchy_) continue;  // an inactive parent hides its children too
      if (!visit(*o)) return;
      const auto& kids = o->transform_.children_;
      for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(&(*it)->gameObject());
    }
  }
}

void Engine::ForEachObject(const Scene& scene, const std::function<void(GameObject&)>& visit) {
  std::vector<GameObject*> stack(scene.roots_.rbegin(), scene.roots_.rend());
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    visit(*o);
    const auto& kids = o->transform_.children_;
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(&(*it)->gameObject());
  }
}

GameObject* Engine::Find(std::string_view name) {
  GameObject* found = nullptr;
  ForEachActiveObject([&](GameObject& o) {
    if (o.name() != name) return true;
    found = &o;
    return false;
  });
  return found;
}

GameObject* Engine::FindWithTag(std::string_view tag) {
  GameObject* found = nullptr;
  ForEachActiveObject([&](GameObject& o) {
    if (o.tag() != tag) return true;
    found = &o;
    return false;
  });
  return found;
}

std::vector<GameObject*> Engine::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  ForEachActiveObject([&](GameObject& o) {
    if (o.tag() == tag) out.push_back(&o);
    return true;
  });
  return out;
}

// Only the object's active state counts here: a disabled component on an active object is found
// too.
Component* Engine::FindObjectOfType(const TypeInfo& type) {
  Component* found = nullptr;
  ForEachActiveObject([&](GameObject& o) {
    for (const auto& c : o.components())
      if (type.isA(*c)) {
        found = c.get();
        return false;
      }
    return true;
  });
  return found;
}

// A tagged object without an enabled camera does not end the search; the next tagged one is tried.
// Null when none qualifies, so callers must check.
Camera* Camera::Main(Engine& engine) {
  Camera* found = nullptr;
  engine.ForEachActiveObject([&](GameObject& o) {
    if (!o.CompareTag("MainCamera")) return true;
    if (auto* c = o.GetComponent<Camera>(); c && c->enabled()) {
      found = c;
      return false;
    }
    return true;
  });
  return found;
}

// ---- the frame -------------------------------------------------------------------------------

void Engine::RunStarts() {
  if (!startsPending_) return;
  // Cleared before the walk: anything made ready by a Start sets it again and is seen in this walk
  // or the next. Components skipped here (not awoken, disabled, inactive) set it when that changes.
  startsPending_ = false;
  // The size is read on each turn, so components registered by a Start are reached in this same
  // walk.
  for (size_t i = 0; i < behaviours_.size(); ++i) {
    Component* c = behaviours_[i];
    if (!c || c->started_ || !c->awoken_ || !c->enabled_ || !c->gameObject_->activeInHierarchy_) continue;
    // Set before the call, so a Start that throws is not tried again and the component still gets
    // its updates.
    c->started_ = true;
    Guarded(*c, "Start", [&] { c->Start(); });
  }
}

void Engine::RunFrame(double realDelta) {
  time_.frameCount++;
  time_.unscaledDeltaTime = static_cast<float>(realDelta);
  time_.realtimeSinceStartup += realDelta;
  // Game time is scaled, real time is not. At a timeScale of 0.5, a frame of 1/60 s advances the
  // game by about 0.0083 s; at 0 the updates still run, with a delta of zero.
  const float frameDelta = static_cast<float>(realDelta * time_.timeScale);
  time_.deltaTime = frameDelta;
  time_.time += frameDelta;

  // 1-2
  input_.Sample();
  RunStarts();

  // 3. Fixed steps. At most 8 a frame; a longer backlog is dropped rather than spiralling.
  fixedAccumulator_ += frameDelta;
  const double step = time_.fixedDeltaTime;
  int steps = 0;
  while (fixedAccumulator_ >= step - 1e-9 && steps < 8) {
    fixedAccumulator_ -= step;
    if (fixedAccumulator_ < 0) fixedAccumulator_ = 0;
    ++steps;
    // Code that reads deltaTime inside FixedUpdate gets the step length; the frame's own value is
    // put back after the loop.
    time_.deltaTime = time_.fixedDeltaTime;
    const size_t count = fixedList_.size();
    for (size_t i = 0; i < count; ++i) {
      Component* c = fixedList_[i];
      if (!c || !c->started_ || !c->enabled_ || !c->objectActive_) continue;
      Guarded(*c, "FixedUpdate", [&] { c->FixedUpdate(); });
      if (!c->runsFixedUpdate_) {  // the base's empty hook: this type has none of its own
        // Written by index, since the hook may have registered components and made the vector
        // reallocate. Only this list drops the component, so its Update still runs.
        fixedList_[i] = nullptr;
        behavioursDirty_ = true;
      }
    }
    for (auto& [_, sys] : systems_) sys->OnFixedStep(time_.fixedDeltaTime);
    // Objects made during this step are started before the next one, and get their first Update in
    // this same frame.
    RunStarts();
  }
  // A frame of 0.5 s runs 8 steps, which use 0.16 s, and the other 0.34 s is dropped here. Game
  // time has still advanced by the full 0.5 s.
  if (fixedAccumulator_ >= step) fixedAccumulator_ = 0;
  time_.deltaTime = frameDelta;
  // How far the game is into the next step, as a fraction: 0.005 s left of a 0.02 s step gives
  // 0.25.
  time_.fixedStepAlpha = static_cast<float>(fixedAccumulator_ / step);
  for (auto& [_, sys] : systems_) sys->OnAfterFixedSteps(time_.fixedStepAlpha);

  // 4
  for (auto& [_, sys] : systems_) sys->OnBeforeUpdate();
  // Taken once, so components created by an Update wait for the next frame, where Start runs
  // first.
  const size_t count = updateList_.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = updateList_[i];
    if (!c || !c->started_ || !c->enabled_ || !c->objectActive_) continue;
    Guarded(*c, "Update", [&] { c->Update(); });
    if (!c->runsUpdate_) {
      updateList_[i] = nullptr;
      behavioursDirty_ = true;
    }
  }

  // 5
  sequences_.ResumeDue();
  for (auto& [_, sys] : systems_) sys->OnLateUpdate(time_.deltaTime);

  // 6
  for (auto it = delayedDestroys_.begin(); it != delayedDestroys_.end();) {
    if (!it->object) {
      it = delayedDestroys_.erase(it);
    } else if (time_.time >= it->due - 1e-9) {
      Destroy(it->object.get());
      it = delayedDestroys_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto& [_, sys] : systems_) sys->OnDraw();

  // 7
  ProcessDestroys();
  sceneManager_->ApplyPending();
  // Runs again for whatever was queued while scenes were loaded or unloaded, so those objects do
  // not last into the next frame.
  ProcessDestroys();
  for (auto& [_, sys] : systems_) sys->OnEndOfFrame();
  CompactComponents();
}

// Disabled components are told as well, since only the awoken and active states are tested.
// Components added by one of these hooks are not.
void Engine::SendApplicationPause(bool paused) {
  const size_t count = behaviours_.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = behaviours_[i];
    if (c && c->awoken_ && c->gameObject_->activeInHierarchy_)
      Guarded(*c, "OnApplicationPause", [&] { c->OnApplicationPause(paused); });
  }
}

}  // namespace orv
