// An animator controller: the parameters, states and transitions an Animator runs. Loaded from JSON
// (docs/animation.md) through the AssetCache; shared and read-only, each Animator keeps its own values.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/animation/animation_clip.h"
#include "platform/core/result.h"

namespace orv {

enum class AnimatorParameterType { Bool, Trigger, Int, Float };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Bool;
  double defaultValue = 0;  // bools and triggers as 0 or 1
};

struct AnimatorCondition {
  enum class Mode { Set, Equals, NotEqual, Greater, Less };  // Set: the trigger is set
  int parameter = 0;
  Mode mode = Mode::Set;
  double threshold = 0;
};

struct AnimatorState {
  std::string name;
  std::shared_ptr<const AnimationClip> clip;
  float speed = 1;
  bool loop = false;  // the clip's own, unless the state says otherwise
};

struct AnimatorTransition {
  static constexpr int kAnyState = -1;
  int from = kAnyState;
  int to = 0;
  std::vector<AnimatorCondition> conditions;  // all must hold
  // Normalized time of the source state (1 = one pass of its clip) at or after which it may fire.
  std::optional<double> exitTime;
  // An any-state transition fires into the state already playing (restarting it) only when set.
  bool toSelf = false;
};

struct AnimatorController {
  std::string file;
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;  // any-state ones and per-state ones, in file order
  int defaultState = 0;

  int FindState(const std::string& name) const;      // -1 when none
  int FindParameter(const std::string& name) const;  // -1 when none
};

Result<std::shared_ptr<AnimatorController>> ParseAnimatorController(const nlohmann::json& doc, const std::string& file,
                                                                    AssetCache& cache, AnimationProperties& properties,
                                                                    const TypeRegistry& types);

// Registers the loader: path "Animations/Hero" reads Resources/Animations/Hero.controller.json.
void RegisterAnimatorControllerLoader(AssetCache& cache, AnimationProperties& properties, const TypeRegistry& types);

}  // namespace orv
