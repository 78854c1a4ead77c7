/*
 * Plays a controller's states on a game object. Each Advance binds the controller if needed, moves
 * the state's time, fires the events passed, tries one transition and writes the pose. Events can
 * call back into the animator, so each bind or state entry raises entries_, and code that has just
 * run events compares it before trusting what it read earlier. Parameters live in values_ under
 * the same indexes as in the controller; setters write them and transitions read them.
 */
#include "platform/animation/animator.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "platform/core/log.h"
#include "platform/scene/engine.h"
#include "platform/scene/type_registry.h"

namespace orv {

namespace {
// A frame step that spans more passes of a looping clip than this fires the first ones only.
constexpr int kMaxPassesPerAdvance = 1000;
// Sums of frame deltas miss round fractions by a hair; exit times forgive that much.
constexpr double kTimeSlack = 1e-6;

const char* TypeName(AnimatorParameterType t) {
  switch (t) {
    case AnimatorParameterType::Bool: return "bool";
    case AnimatorParameterType::Trigger: return "trigger";
    case AnimatorParameterType::Int: return "int";
    case AnimatorParameterType::Float: return "float";
  }
  return "";
}
}  // namespace

// Adopts the current controller and resets parameters, state and time; it does nothing when
// already bound or when there was and is no controller. Setting state_ to -1 makes the next
// Advance enter the default state.
void Animator::Bind() {
  if (IsBound() || (!bound_ && !controller)) return;
  bound_ = controller.get();
  // Shares ownership, so bound_ stays valid after the public controller field is changed and until
  // the next Bind.
  keep_ = controller.ptr;
  values_.clear();
  if (bound_)
    for (const auto& p : bound_->parameters) values_.push_back(p.defaultValue);
  state_ = -1;
  time_ = 0;
  fresh_ = false;
  // Tells a running FireEvents or Advance that its state is gone.
  ++entries_;
  targets_.clear();
}

// Gives the index shared by the controller's parameters and values_, or -1 after a warning when
// there is no controller, no such name, or a different type.
int Animator::Parameter(std::string_view name, AnimatorParameterType type) const {
  const AnimatorController* ctl = controller.get();
  if (!ctl) {
    WarnOnce("no-controller", "has no controller");
    return -1;
  }
  const int i = ctl->FindParameter(std::string(name));
  if (i < 0 || ctl->parameters[i].type != type) {
    WarnOnce("param:" + std::string(name), std::string("no ") + TypeName(type) + " parameter \"" + std::string(name) + "\"");
    return -1;
  }
  return i;
}

// Being const, this cannot bind, so before the first Bind or after a swap it answers the new
// controller's default. A parameter that is not found reads as 0.
double Animator::Value(std::string_view name, AnimatorParameterType type) const {
  const int i = Parameter(name, type);
  if (i < 0) return 0;
  return IsBound() ? values_[i] : controller->parameters[i].defaultValue;
}

void Animator::Set(std::string_view name, AnimatorParameterType type, double value) {
  // Binding comes first; otherwise a value set before the first advance would be overwritten by
  // the defaults when Bind ran.
  Bind();
  const int i = Parameter(name, type);
  if (i >= 0) values_[i] = value;
}

void Animator::SetBool(std::string_view name, bool value) { Set(name, AnimatorParameterType::Bool, value ? 1 : 0); }
bool Animator::GetBool(std::string_view name) const { return Value(name, AnimatorParameterType::Bool) != 0; }
void Animator::SetInteger(std::string_view name, int value) { Set(name, AnimatorParameterType::Int, value); }
int Animator::GetInteger(std::string_view name) const {
  return static_cast<int>(Value(name, AnimatorParameterType::Int));
}
void Animator::SetFloat(std::string_view name, float value) { Set(name, AnimatorParameterType::Float, value); }
float Animator::GetFloat(std::string_view name) const {
  return static_cast<float>(Value(name, AnimatorParameterType::Float));
}
// A trigger stays set until a transition that names it fires or ResetTrigger clears it.
void Animator::SetTrigger(const std::string& name) { Set(name, AnimatorParameterType::Trigger, 1); }
void Animator::ResetTrigger(const std::string& name) { Set(name, AnimatorParameterType::Trigger, 0); }

// Enters the state at once and from time 0, even if it is already playing. Unknown names warn and
// leave the current state running.
void Animator::Play(const std::string& stateName) {
  Bind();
  if (!bound_) {
    WarnOnce("no-controller", "has no controller");
    return;
  }
  const int s = bound_->FindState(stateName);
  if (s < 0) {
    WarnOnce("state:" + stateName, "no state \"" + stateName + "\"");
    return;
  }
  Enter(s);
}

const std::string& Animator::currentStateName() const {
  static const std::string kNone;
  return IsBound() && state_ >= 0 ? bound_->states[state_].name : kNone;
}

// Counts passes and does not wrap: 5 seconds into a 2 second clip gives 2.5. A clip of length 0
// reads as 1, finished from the start.
double Animator::normalizedTime() const {
  if (!IsBound() || state_ < 0) return 0;
  const double length = bound_->states[state_].clip->length;
  return length > 0 ? time_ / length : 1;
}

nlohmann::json Animator::ParametersJson() const {
  nlohmann::json out = nlohmann::json::object();
  const AnimatorController* ctl = controller.get();
  if (!ctl) return out;
  for (size_t i = 0; i < ctl->parameters.size(); ++i) {
    const auto& p = ctl->parameters[i];
    const double v = IsBound() ? values_[i] : p.defaultValue;
    switch (p.type) {
      case AnimatorParameterType::Bool:
      case AnimatorParameterType::Trigger: out[p.name] = v != 0; break;
      case AnimatorParameterType::Int: out[p.name] = static_cast<int>(v); break;
      case AnimatorParameterType::Float: out[p.name] = static_cast<float>(v); break;
    }
  }
  return out;
}

void Animator::Enter(int state) {
  state_ = state;
  time_ = 0;
  // Makes the first advance include events at time 0, which the half-open window would otherwise
  // miss.
  fresh_ = true;
  ++entries_;
  // Targets are cached per curve index, so those found for the previous clip would be wrong here.
  targets_.assign(bound_->states[state].clip->curves.size(), Ref<GameObject>());
}

// Runs one step in a fixed order: time, events, transition, pose. Because the pose comes last, a
// state entered during this step already shows its first values in the same frame.
void Animator::Advance(double deltaTime) {
  Bind();
  if (!bound_) return;
  if (state_ < 0) Enter(bound_->defaultState);
  // Taken after the default state is entered, so a later difference can only come from an event.
  const unsigned entry = entries_;
  const AnimatorState& st = bound_->states[state_];
  const double from = time_;
  // A negative delta or animator speed counts as 0. A delta of 0.1 at speed 2 in a state of speed
  // 0.5 adds 0.1.
  time_ += std::max(0.0, deltaTime) * std::max(0.0f, speed) * st.speed;
  const bool includeFrom = fresh_;
  // Cleared before the events run, since an event that calls Play sets it again for the new state.
  fresh_ = false;
  FireEvents(from, time_, includeFrom);
  if (!IsBound() || state_ < 0) return;  // an event swapped the controller: it starts on the next advance
  // An event that called Play has chosen the state already.
  if (entries_ == entry) TryTransitions();
  ApplyPose();
}

// Gathers the events due in this step, puts them in time order and then calls them. Times are not
// wrapped, so a looping clip's event is tested once for each pass the step may touch.
void Animator::FireEvents(double from, double to, bool includeFrom) {
  const AnimatorState& st = bound_->states[state_];
  const AnimationClip& clip = *st.clip;
  if (clip.events.empty()) return;
  // Each instant belongs to exactly one advance, (from, to], so an event fires once per pass of its
  // time, also when a step lands exactly on it; a state's first advance takes time 0 in as well.
  auto inWindow = [&](double at) { return (includeFrom ? at >= from : at > from) && at <= to; };
  struct Due {
    double at;
    size_t index;
  };
  std::vector<Due> due;
  for (size_t i = 0; i < clip.events.size(); ++i) {
    const double e = clip.events[i].time;
    if (!st.loop) {
      if (inWindow(e)) due.push_back({e, i});
      continue;
    }
    const double length = clip.length;
    // Starts at the pass around the old time instead of at 0. With length 2, an event at 0.5 and a
    // step from 1.9 to 4.6, first is 0; the candidates are 0.5, 2.5, 4.5 and 6.5, of which 2.5 and
    // 4.5 fire.
    const double first = std::max(0.0, std::floor((from - e) / length));
    for (int k = 0; k < kMaxPassesPerAdvance; ++k) {
      const double at = e + (first + k) * length;
      if (at > to) break;
      if (inWindow(at)) due.push_back({at, i});
    }
  }
  // The list was built event by event, so passes must be merged by time; at equal times the clip's
  // order stays.
  std::stable_sort(due.begin(), due.end(), [](const Due& a, const Due& b) { return a.at < b.at; });
  const unsigned entry = entries_;
  for (const Due& d : due) {
    // This test must come before clip is read again, because a rebind may have released the
    // controller that owns it.
    if (entries_ != entry) return;  // an event changed the state: the rest belong to a clip no longer playing
    CallOperation(clip.events[d.index]);
  }
}

// Calls the operation on each component of this object that offers it, not just the first. A
// refused argument or a std::exception is logged and the remaining components still get their
// call.
void Animator::CallOperation(const AnimationEvent& e) {
  const TypeRegistry& types = engine().registry();
  const std::string operation = e.operation;  // the call may rebind the controller that owns `e`
  const nlohmann::json argument = e.argument;
  // Copied for the warning at the end, when state_ and bound_ may have changed.
  const std::string stateName = bound_->states[state_].name;
  // A snapshot: the operation may add components to this object.
  std::vector<Component*> components;
  for (const auto& c : gameObject().components()) components.push_back(c.get());
  bool found = false;
  for (Component* c : components) {
    const TypeInfo* type = types.TypeOf(*c);
    const OperationInfo* op = type ? type->FindOperation(operation) : nullptr;
    if (!op) continue;
    found = true;
    OperationArg arg;
    std::string error;
    if (argument.is_null()) {
      // No argument given: the operation gets its type's plain value.
      switch (op->param) {
        case OperationInfo::Param::None: break;
        case OperationInfo::Param::Text: arg = std::string(); break;
        case OperationInfo::Param::Int: arg = 0; break;
        case OperationInfo::Param::Float: arg = 0.0f; break;
        case OperationInfo::Param::Bool: arg = false; break;
      }
    } else if (!TypeRegistry::ToArgument(*op, argument, arg, error)) {
      WarnOnce("arg:" + type->name + "." + operation, "event " + type->name + "." + operation + ": " + error);
      continue;
    }
    try {
      op->call(*c, arg);
    } catch (const std::exception& ex) {
      log().Error("Exception in " + type->name + "." + operation + " (animation event) on \"" + gameObject().name() +
                  "\": " + ex.what());
    }
  }
  if (!found)
    WarnOnce("op:" + operation,
             "no component on this object has the operation \"" + operation + "\" (event of state \"" + stateName + "\")");
}

// All conditions must hold. An empty list holds too, which leaves the decision to the exit time,
// if there is one.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
  using M = AnimatorCondition::Mode;
  for (const auto& c : t.conditions) {
    const double v = values_[c.parameter];
    bool holds = false;
    switch (c.mode) {
      case M::Set: holds = v != 0; break;
      case M::Equals: holds = v == c.threshold; break;
      case M::NotEqual: holds = v != c.threshold; break;
      case M::Greater: holds = v > c.threshold; break;
      case M::Less: holds = v < c.threshold; break;
    }
    if (!holds) return false;
  }
  return true;
}

bool Animator::TryTransitions() {
  // Any-state transitions come first, then the current state's own, each in file order; the first
  // that holds fires, and at most one fires per advance.
  for (int pass = 0; pass < 2; ++pass) {
    for (const auto& t : bound_->transitions) {
      const bool fromAny = t.from == AnimatorTransition::kAnyState;
      // Pass 0 takes only any-state transitions, pass 1 only those leaving the current state.
      if (pass == 0 ? !fromAny : t.from != state_) continue;
      // Without this, an any-state transition whose conditions stay true would restart its own
      // state on every advance.
      if (fromAny && t.to == state_ && !t.toSelf) continue;
      if (!ConditionsHold(t)) continue;
      // Compared with the unwrapped time, so in a looping state an exit time of 0.9 holds from 0.9
      // onwards, later passes included. The slack lets 0.8999995 pass as 0.9.
      if (t.exitTime && normalizedTime() < *t.exitTime - kTimeSlack) continue;
      // Triggers are used up only here, once everything else has held; one still waiting for an
      // exit time stays set.
      for (const auto& c : t.conditions)
        if (bound_->parameters[c.parameter].type == AnimatorParameterType::Trigger) values_[c.parameter] = 0;
      Enter(t.to);
      return true;
    }
  }
  return false;
}

// Finds the object a curve writes to and remembers it, searching again if that object has gone.
// The path "Body/Arm" goes to the child Body and then to its child Arm; an empty path means the
// animator's own object.
GameObject* Animator::ResolveTarget(size_t curve) {
  if (GameObject* o = targets_[curve].get()) return o;
  const std::string& path = bound_->states[state_].clip->curves[curve].path;
  GameObject* o = &gameObject();
  size_t start = 0;
  while (o && start < path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    const std::string_view part(path.data() + start, end - start);
    GameObject* next = nullptr;
    // The first child of that name wins; one being destroyed is passed over so that its
    // replacement can be found.
    for (Transform* child : o->transform().children())
      if (child->gameObject().name() == part && !child->gameObject().isDestroying()) {
        next = &child->gameObject();
        break;
      }
    o = next;
    start = end + 1;
  }
  // A miss is not cached, so a child added later is picked up on a following advance although the
  // warning appears once.
  if (!o) {
    WarnOnce("path:" + path, "state \"" + bound_->states[state_].name + "\" keys \"" + path + "\", which it does not have");
    return nullptr;
  }
  targets_[curve].Reset(o);
  return o;
}

void Animator::ApplyPose() {
  const AnimatorState& st = bound_->states[state_];
  const AnimationClip& clip = *st.clip;
  double t = time_;
  // Length 0 is handled first because fmod by 0 gives NaN. At time 5 with length 2, a looping
  // state samples at 1 and any other holds at 2.
  if (clip.length <= 0) t = 0;
  else if (st.loop) t = std::fmod(time_, clip.length);
  else t = std::min(time_, clip.length);
  for (size_t i = 0; i < clip.curves.size(); ++i) {
    const AnimationCurve& curve = clip.curves[i];
    if (!curve.property->apply) {
      if (!curve.property->warnedUnbound) {
        // The flag sits on the shared property, so one warning covers every animator that keys it.
        curve.property->warnedUnbound = true;
        log().Warning("Animation property \"" + curve.property->name + "\" is keyed but no module binds it yet");
      }
      continue;
    }
    if (GameObject* target = ResolveTarget(i)) curve.property->apply(*target, curve.Evaluate(t));
  }
}

// Faults can recur each frame, so each key is logged once. Callers put the fault's kind and name
// in the key, which keeps different faults from hiding one another.
void Animator::WarnOnce(const std::string& key, const std::string& line) const {
  if (!warned_.insert(key).second) return;
  log().Warning("Animator on \"" + gameObject().name() + "\": " + line);
}

}  // namespace orv
