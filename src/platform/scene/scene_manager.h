// Loads and unloads scenes. Single-mode loads replace every scene but the persistent one; additive
// loads put a scene on top. Nothing changes in the middle of a frame: requests take effect in step 7.
// Owned by the Engine.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/result.h"

namespace orv {

class Engine;
class GameObject;
class Scene;

enum class LoadSceneMode { Single, Additive };

// A running asynchronous load or unload. While activation is held, progress reads exactly kHeldProgress.
class AsyncOperation {
 public:
  // What a load built and waiting for allowSceneActivation reads, and what callers wait for.
  static constexpr float kHeldProgress = 0.9f;

  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool allowSceneActivation = true;
  // Set when the scene could not be loaded; the operation is then done and nothing changed.
  const std::string& error() const { return error_; }

 private:
  friend class SceneManager;
  float progress_ = 0;
  bool done_ = false;
  std::string error_;
};

class SceneManager {
 public:
  explicit SceneManager(Engine& engine);
  ~SceneManager();

  // Single-mode load at the end of this frame.
  void LoadScene(const std::string& name);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);

  // The last single-mode load.
  Scene* GetActiveScene() const;
  Scene* GetSceneByName(const std::string& name) const;
  bool IsLoaded(const std::string& name) const { return GetSceneByName(name) != nullptr; }

  // The build's scene list (assets/scenes/build.json); the first is the start scene.
  Status ReadBuildList();
  const std::vector<std::string>& buildScenes() const { return buildScenes_; }
  // Scene documents given directly, ahead of assets/scenes/<name>.json (tests and tools).
  void SetSceneSource(const std::string& name, nlohmann::json doc);
  // The file a scene name loads from, relative to the assets root.
  static std::string SceneFile(const std::string& name) { return "scenes/" + name + ".json"; }
  // Empty when `name` is a plain scene name (no folders, not "." or ".."); otherwise why it is not.
  // Every name a load takes is checked here: names come from scene data and scenarios as well as from
  // the command line, and must never reach a file outside assets/scenes/.
  static std::string CheckSceneName(const std::string& name);

  // Builds a scene's objects detached, to check it; frees them again. The error names the place.
  Status Validate(const std::string& name);
  // Loads at once, outside the frame (start-up, tools, tests).
  Status LoadNow(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);

  // Step 7 of the frame.
  void ApplyPending();

 private:
  struct Request {
    std::string name;
    LoadSceneMode mode = LoadSceneMode::Single;
    bool unload = false;
    std::shared_ptr<AsyncOperation> op;  // null for a synchronous load
    bool built = false;
    std::vector<GameObject*> staged;     // built but not yet attached
  };
  Result<std::vector<GameObject*>> Build(const std::string& name);
  std::shared_ptr<AsyncOperation> QueueAsync(Request r);
  void Activate(Request& r);
  void Fail(Request& r, const std::string& error);

  Engine& engine_;
  std::vector<Request> requests_;
  std::vector<std::string> buildScenes_;
  std::map<std::string, nlohmann::json> sources_;
};

}  // namespace orv
