// A loaded scene: its name and its root objects in hierarchy order. Owned by the Engine; the objects
// themselves are owned by the Engine too, and a Scene only orders them.
#pragma once

#include <string>
#include <vector>

namespace orv {

class GameObject;

class Scene {
 public:
  Scene(std::string name, int handle, bool persistent) : name_(std::move(name)), handle_(handle), persistent_(persistent) {}

  const std::string& name() const { return name_; }
  int handle() const { return handle_; }
  // The scene that holds objects kept across single-mode loads.
  bool isPersistent() const { return persistent_; }
  bool isLoaded() const { return loaded_; }
  // Its objects are being destroyed by an unload or a single-mode load.
  bool isUnloading() const { return unloading_; }
  const std::vector<GameObject*>& roots() const { return roots_; }
  int rootCount() const { return static_cast<int>(roots_.size()); }

 private:
  friend class Engine;
  friend class GameObject;
  friend class SceneManager;
  std::string name_;
  int handle_;
  bool persistent_;
  bool loaded_ = true;
  bool unloading_ = false;
  std::vector<GameObject*> roots_;
};

}  // namespace orv
