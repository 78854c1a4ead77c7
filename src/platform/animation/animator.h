// Plays an AnimatorController on its object: keeps the parameter values, the current state and its
// time, keys the clip's values onto the object and its children, and fires the clip's events.
// The AnimationSystem advances every active, enabled Animator in step 5 of the frame, in game time.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/animation/animator_controller.h"
#include "platform/scene/asset_cache.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"

namespace orv {

class Animator : public Component {
 public:
  Asset<AnimatorController> controller;
  // Multiplies the game time the animator advances by; below 0 counts as 0.
  float speed = 1;

  void Awake() override;

  // Parameters by name. A name the controller lacks, or of another type, changes nothing and is
  // logged once per animator; getters then answer false / 0.
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  // A trigger stays set until a transition that tests it fires, or until ResetTrigger.
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);

  // Enters the state at time 0 now, whatever the transitions say (logged when there is no such state).
  void Play(const std::string& stateName);
  // Empty before the first advance and without a controller.
  const std::string& currentStateName() const;
  bool IsInState(std::string_view name) const { return state_ >= 0 && currentStateName() == name; }
  // Passes of the current clip since the state was entered: 0.5 halfway through the first, 1.5 halfway
  // through the second (loops count on). A clip of length 0 reads 1.
  double normalizedTime() const;
  // The parameters and their values as JSON, for dump.
  nlohmann::json ParametersJson() const;

  // One advance of `deltaTime` game seconds: time moves, events passed fire, one transition may
  // fire, the pose is applied. Called by the AnimationSystem; tools and tests may call it directly.
  void Advance(double deltaTime);

 private:
  // (Re)reads the parameter defaults and starts over when the controller changed since the last use.
  void Bind();
  bool IsBound() const { return bound_ && bound_ == controller.get(); }
  // The parameter's index, or -1 (logged once) when the controller has none of that name and type.
  int Parameter(std::string_view name, AnimatorParameterType type) const;
  double Value(std::string_view name, AnimatorParameterType type) const;
  void Set(std::string_view name, AnimatorParameterType type, double value);
  void Enter(int state);
  void FireEvents(double from, double to, bool includeFrom);
  void CallOperation(const AnimationEvent& e);
  bool TryTransitions();
  bool ConditionsHold(const AnimatorTransition& t) const;
  void ApplyPose();
  GameObject* ResolveTarget(size_t curve);
  void WarnOnce(const std::string& key, const std::string& line) const;

  const AnimatorController* bound_ = nullptr;
  std::shared_ptr<const AnimatorController> keep_;  // holds the bound controller alive
  std::vector<double> values_;
  mutable std::set<std::string> warned_;
  int state_ = -1;
  double time_ = 0;          // seconds of the clip since the state was entered, loops not wrapped
  bool fresh_ = false;       // entered and not yet advanced: events at time 0 are still due
  unsigned entries_ = 0;     // counts state entries, so a Play from inside an event is noticed
  std::vector<Ref<GameObject>> targets_;  // the keyed object of each curve of the current clip
};

}  // namespace orv
