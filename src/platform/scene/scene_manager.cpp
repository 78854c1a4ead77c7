/*
 * Queues load and unload requests for ApplyPending to carry out, while LoadNow takes the same path
 * at once. A load goes through Build, which makes detached objects, and then Activate, which in
 * single mode unloads the old scenes before attaching the new objects. Because building comes
 * first, a scene that cannot be built leaves the loaded ones as they are. A load whose activation
 * is held keeps its built objects in its request from one call to the next.
 */
#include "platform/scene/scene_manager.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/scene/engine.h"
#include "platform/scene/scene_loader.h"

namespace orv {

SceneManager::SceneManager(Engine& engine) : engine_(engine) {}

SceneManager::~SceneManager() {
  // Requests still waiting here may hold objects that were built but never attached, so they are
  // freed with the manager.
  for (auto& r : requests_) engine_.FreeDetached(r.staged);
}

// With no operation there is nothing to hold the load back: ApplyPending builds and activates it
// in one pass, and a failure shows only in the log.
void SceneManager::LoadScene(const std::string& name) {
  Request r;
  r.name = name;
  requests_.push_back(std::move(r));
}

std::shared_ptr<AsyncOperation> SceneManager::QueueAsync(Request r) {
  r.op = std::make_shared<AsyncOperation>();
  // Copied before the request is moved away. Caller and request share one operation, so the caller
  // can hold activation through it.
  auto op = r.op;
  requests_.push_back(std::move(r));
  return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
  Request r;
  r.name = name;
  r.mode = mode;
  return QueueAsync(std::move(r));
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const std::string& name) {
  Request r;
  r.name = name;
  r.unload = true;
  return QueueAsync(std::move(r));
}

Scene* SceneManager::GetActiveScene() const { return engine_.activeScene_; }

Scene* SceneManager::GetSceneByName(const std::string& name) const {
  // If two scenes share a name, the first in scenes_ is returned, which is also the one an unload
  // by name takes.
  for (const auto& s : engine_.scenes_)
    if (!s->isPersistent() && s->name() == name) return s.get();
  return nullptr;
}

Status SceneManager::ReadBuildList() {
  auto doc = engine_.assets().ReadJson("scenes/build.json");
  if (!doc.ok()) return Status::Fail(doc.error());
  const auto& j = *doc.value();
  if (!j.is_object() || !j.contains("scenes") || !j["scenes"].is_array() || j["scenes"].empty())
    return Status::Fail("scenes/build.json: expected {\"scenes\": [\"<start scene>\", ...]}");
  buildScenes_.clear();
  for (const auto& s : j["scenes"]) {
    if (!s.is_string()) return Status::Fail("scenes/build.json: scenes: every entry must be a scene name");
    buildScenes_.push_back(s.get<std::string>());
  }
  return Status::Ok();
}

void SceneManager::SetSceneSource(const std::string& name, nlohmann::json doc) { sources_[name] = std::move(doc); }

std::string SceneManager::CheckSceneName(const std::string& name) {
  if (name.empty()) return "the scene name is empty";
  // "a/b" is refused, and so is an embedded NUL, at which C file functions would cut the path
  // short.
  for (char c : name)
    if (c == '/' || c == '\\' || c == '\0') return "\"" + name + "\" is not a scene name (no folders)";
  if (name == "." || name == "..") return "\"" + name + "\" is not a scene name";
  return {};
}

Result<std::vector<GameObject*>> SceneManager::Build(const std::string& name) {
  if (auto e = CheckSceneName(name); !e.empty())
    return Result<std::vector<GameObject*>>::Fail("scene could not be loaded: " + e);
  SceneLoader loader(engine_);
  // A document given through SetSceneSource wins over the file; the file name then only labels
  // errors.
  if (auto it = sources_.find(name); it != sources_.end()) return loader.BuildScene(SceneFile(name), it->second);
  const std::string file = SceneFile(name);
  auto doc = engine_.assets().ReadJson(file);
  if (!doc.ok()) return Result<std::vector<GameObject*>>::Fail("scene \"" + name + "\" could not be loaded: " + doc.error());
  return loader.BuildScene(file, *doc.value());
}

Status SceneManager::Validate(const std::string& name) {
  auto built = Build(name);
  if (!built.ok()) return Status::Fail(built.error());
  // Free the whole tree: the roots and every descendant.
  std::vector<GameObject*> all;
  // Build returns just the roots, so children are pushed as each object is popped: a root with two
  // children gives three entries.
  std::vector<GameObject*> stack = built.value();
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    all.push_back(o);
    for (Transform* c : o->transform().children()) stack.push_back(&c->gameObject());
  }
  engine_.FreeDetached(all);
  return Status::Ok();
}

Status SceneManager::LoadNow(const std::string& name, LoadSceneMode mode) {
  Request r;
  r.name = name;
  r.mode = mode;
  auto built = Build(name);
  if (!built.ok()) return Status::Fail(built.error());
  r.staged = built.value();
  r.built = true;
  Activate(r);
  engine_.ProcessDestroys();
  return Status::Ok();
}

void SceneManager::Fail(Request& r, const std::string& error) {
  engine_.log().Error(error);
  // A failed operation also reads done with full progress, so that code waiting on it stops; the
  // error text tells it from a success.
  if (r.op) {
    r.op->error_ = error;
    r.op->done_ = true;
    r.op->progress_ = 1;
  }
}

namespace {

void ReturnFreedMemory() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

}  // namespace

void SceneManager::Activate(Request& r) {
  std::vector<GameObject*> staged = std::move(r.staged);
  r.staged.clear();
  if (r.mode == LoadSceneMode::Single) {
    // Everything but the persistent scene goes; systems then start afresh (a new physics world).
    std::vector<Scene*> old;
    // Collected first, so that the loop does not walk scenes_ while UnloadSceneNow works on it.
    for (const auto& s : engine_.scenes_)
      if (!s->isPersistent()) old.push_back(s.get());
    for (Scene* s : old) engine_.UnloadSceneNow(*s);
    for (auto& [_, sys] : engine_.systems_) sys->OnSingleLoad();
    // What only the scenes that went used (their music, their art) goes too; the new scene's objects
    // are built and hold theirs. The freed memory goes back to the system.
    if (engine_.assets().DropUnused() > 0) ReturnFreedMemory();
  }
  Scene& scene = engine_.AddScene(r.name);
  if (r.mode == LoadSceneMode::Single) {
    // The placeholder scene made when the last real one went is not needed once a scene arrives.
    for (const auto& s : engine_.scenes_) {
      // Comparing addresses keeps the scene just added, even if it is itself called "Untitled".
      // The loop ends at the removal and does not go on over a changed list.
      if (s.get() != &scene && !s->isPersistent() && s->name() == "Untitled" && s->roots_.empty()) {
        engine_.RemoveScene(*s);
        break;
      }
    }
    // Set before Attach, so hooks that run there already see the new active scene. An additive
    // load leaves the active scene alone.
    engine_.activeScene_ = &scene;
  }
  engine_.Attach(staged, scene);
  if (r.op) {
    r.op->progress_ = 1;
    r.op->done_ = true;
  }
}

void SceneManager::ApplyPending() {
  // Requests made by the hooks that run here wait for the next frame.
  auto requests = std::move(requests_);
  // A moved-from vector has no guaranteed content, so it is emptied before hooks add to it.
  requests_.clear();
  std::vector<Request> keep;
  for (auto& r : requests) {
    if (r.unload) {
      Scene* s = GetSceneByName(r.name);
      if (!s) {
        Fail(r, "scene \"" + r.name + "\" cannot be unloaded: it is not loaded");
        continue;
      }
      engine_.UnloadSceneNow(*s);
      r.op->progress_ = 1;
      r.op->done_ = true;
      continue;
    }
    // A held request comes back with built set, so later calls only look at allowSceneActivation
    // again.
    if (!r.built) {
      auto built = Build(r.name);
      if (!built.ok()) {
        Fail(r, built.error());
        continue;
      }
      r.staged = built.value();
      r.built = true;
      if (r.op) r.op->progress_ = AsyncOperation::kHeldProgress;
    }
    if (!r.op || r.op->allowSceneActivation) {
      Activate(r);
    } else {
      keep.push_back(std::move(r));
    }
  }
  // Held requests stay ahead of those the hooks have just added, which keeps the order of asking.
  for (auto& r : requests_) keep.push_back(std::move(r));
  requests_ = std::move(keep);
}

}  // namespace orv
