// Base of every behaviour attached to a GameObject. The Engine calls the hooks in the frame order of
// docs/engine.md; a component reaches the engine's services through its own object.
// Owned by its GameObject (unique_ptr); never delete one directly: use Destroy.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/sequence.h"
#include "platform/scene/object.h"

namespace orv {

class Collider2D;
class Collision2D;
class Engine;
class GameObject;
class Transform;
struct Time;
class InputState;
class Random;
class Log;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  // Hooks. Awake and Start wait until the object is first active in the hierarchy.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // A component that does not override FixedUpdate or Update is noticed on the first call and never
  // called again for it (most components have only one of the two); overrides need not call these.
  virtual void FixedUpdate() { runsFixedUpdate_ = false; }
  virtual void Update() { runsUpdate_ = false; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter2D(Collider2D& other) {}
  virtual void OnTriggerExit2D(Collider2D& other) {}
  virtual void OnCollisionEnter2D(Collision2D& collision) {}
  virtual void OnApplicationPause(bool paused) {}

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  Engine& engine() const;

  // A disabled component gets no Update, FixedUpdate or Start until enabled again.
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  // The registered type name ("GamePlayManager"); empty for unregistered types.
  const std::string& typeName() const { return typeName_; }
  bool hasAwoken() const { return awoken_; }
  bool hasStarted() const { return started_; }

  // Timed sequences run by this component; they stop when it is destroyed or its object deactivated.
  SequenceHandle StartCoroutine(Sequence sequence);
  void StopCoroutine(SequenceHandle handle);
  void StopAllCoroutines();

  // Shortcuts to the engine's services and lookups, so game code reads plainly.
  const Time& time() const;
  Time& mutableTime() const;
  const InputState& input() const;
  Random& random() const;
  Log& log() const;
  GameObject* Find(std::string_view name) const;
  GameObject* FindWithTag(std::string_view tag) const;
  template <class T>
  T* FindObjectOfType() const;
  // The T on the first active object of that name; null when there is no such object or it has none.
  template <class T>
  T* FindComponentOn(std::string_view objectName) const;
  template <class T>
  std::vector<T*> FindObjectsOfType() const;
  template <class T>
  T* GetComponent() const;

 private:
  friend class GameObject;
  friend class Engine;
  friend class SceneLoader;
  GameObject* gameObject_ = nullptr;
  std::string typeName_;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
  bool objectActive_ = false;  // a copy of the object's activeInHierarchy, kept by the Engine for the loops
  bool runsFixedUpdate_ = true;
  bool runsUpdate_ = true;
};

}  // namespace orv
