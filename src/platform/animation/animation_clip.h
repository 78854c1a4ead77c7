// An animation clip: keyed values on the animator's object and its children, and events that call
// operations at given times. Loaded from JSON (docs/animation.md) by the AssetCache; shared, read-only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/animation/animation_property.h"
#include "platform/core/result.h"

namespace orv {

class AssetCache;
class TypeRegistry;

enum class Interpolation { Linear, Constant };

struct Keyframe {
  double time = 0;
  AnimValue value;
  // How the value goes from this key to the next. Bool and text values always step.
  Interpolation interpolation = Interpolation::Linear;
};

struct AnimationCurve {
  std::string path;                       // child path from the animator's object; "" for itself
  AnimationProperty* property = nullptr;  // owned by the AnimationProperties registry
  std::vector<Keyframe> keys;             // at least one, times non-decreasing

  // Before the first key: the first value; after the last: the last value.
  AnimValue Evaluate(double time) const;
};

struct AnimationEvent {
  double time = 0;
  std::string operation;      // a registered operation of a component on the animator's object
  nlohmann::json argument;    // null for none; converted per operation when it fires
};

struct AnimationClip {
  std::string name;  // the file (and place, for an inline clip), for messages
  double length = 0;
  bool loop = false;
  std::vector<AnimationCurve> curves;
  std::vector<AnimationEvent> events;  // sorted by time
};

// Parses a clip description; `file` and `place` name it in errors ("Resources/x.clip.json: curves[0]...").
// Event operations are checked against the registry: an operation no registered type offers, or an
// argument none of them accepts, is an error.
Result<std::shared_ptr<AnimationClip>> ParseAnimationClip(const nlohmann::json& doc, const std::string& file,
                                                          const std::string& place, AnimationProperties& properties,
                                                          const TypeRegistry& types);

// Registers the loader of clip assets: path "Animations/HeroRun" reads Resources/Animations/HeroRun.clip.json.
void RegisterAnimationClipLoader(AssetCache& cache, AnimationProperties& properties, const TypeRegistry& types);

}  // namespace orv
