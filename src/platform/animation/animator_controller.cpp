/*
 * Turns the JSON of an animator controller into an AnimatorController whose conditions and
 * transitions hold indices instead of names. ParseAnimatorController reads parameters, then states
 * with their clips, then the default state and transitions, because the later parts look names up
 * in the earlier ones. The Read helpers return no error: they record it in the shared JsonFields
 * through Node::Fail and carry on, and the parser checks that record before it hands a controller
 * out. The registered loader turns an asset path into a file, reads it through the cache and
 * passes that cache on for clips named by path.
 */
#include "platform/animation/animator_controller.h"

#include "platform/animation/animation_json.h"
#include "platform/scene/asset_cache.h"

namespace orv {

using animation_json::Node;

int AnimatorController::FindState(const std::string& name) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindParameter(const std::string& name) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == name) return static_cast<int>(i);
  return -1;
}

namespace {

// Reserved: ReadStateName tests for it before looking up states, so a state of this name could not
// be told apart in a transition's "from". The state loop refuses it for that reason.
constexpr const char* kAny = "any";

// Without a "default" the value stays 0, which also means false or not set. An unknown type is
// recorded and leaves Bool in place; the parser stops once the list is read.
AnimatorParameter ReadParameter(const Node& n) {
  n.OnlyKeys({"name", "type", "default"});
  AnimatorParameter p;
  p.name = n.Text("name");
  if (p.name.empty()) n.At("name").Fail("must not be empty");
  const Node type = n.At("type");
  const std::string t = type.Text();
  if (t == "bool") p.type = AnimatorParameterType::Bool;
  else if (t == "trigger") p.type = AnimatorParameterType::Trigger;
  else if (t == "int") p.type = AnimatorParameterType::Int;
  else if (t == "float") p.type = AnimatorParameterType::Float;
  else type.Fail("expected \"bool\", \"trigger\", \"int\" or \"float\"");
  if (n.Has("default")) {
    const Node d = n.At("default");
    switch (p.type) {
      case AnimatorParameterType::Bool:
      case AnimatorParameterType::Trigger: p.defaultValue = d.Bool() ? 1 : 0; break;
      case AnimatorParameterType::Int:
        // Checked first because get<int>() would cut 2.5 to 2 without a word and throw on text.
        if (!d.json().is_number_integer()) {
          d.Fail("expected an integer");
          break;
        }
        p.defaultValue = d.json().get<int>();
        break;
      case AnimatorParameterType::Float: p.defaultValue = d.Number(); break;
    }
  }
  return p;
}

// Needs the controller's parameters complete, since the parameter's type decides which comparisons
// are allowed and how the threshold is read.
AnimatorCondition ReadCondition(const Node& n, const AnimatorController& ctl) {
  n.OnlyKeys({"parameter", "equals", "notEqual", "greater", "less"});
  AnimatorCondition c;
  const Node pn = n.At("parameter");
  c.parameter = ctl.FindParameter(pn.Text());
  // Return here, because -1 must not reach the indexing of ctl.parameters below.
  if (c.parameter < 0) {
    pn.Fail("no parameter \"" + pn.Text() + "\"");
    return c;
  }
  using M = AnimatorCondition::Mode;
  // Both arrays follow the order of Mode after Set, so a mode's number less one finds its key:
  // Greater is 3 and modes[2] is "greater". Keep all three in step.
  const char* modes[] = {"equals", "notEqual", "greater", "less"};
  const M values[] = {M::Equals, M::NotEqual, M::Greater, M::Less};
  int given = 0;
  for (int i = 0; i < 4; ++i)
    if (n.Has(modes[i])) {
      ++given;
      c.mode = values[i];
    }
  if (given > 1) n.Fail("a condition has one comparison");
  const AnimatorParameter& p = ctl.parameters[c.parameter];
  switch (p.type) {
    case AnimatorParameterType::Trigger:
      if (given) n.Fail("a trigger condition has no comparison: it holds while the trigger is set");
      c.mode = M::Set;
      break;
    case AnimatorParameterType::Bool:
      // With "equals" as the one comparison, the loop above has already set the mode to Equals;
      // only the threshold, 1 or 0, is left to fill in.
      if (!n.Has("equals")) n.Fail("a bool condition needs \"equals\": true or false");
      c.threshold = n.At("equals").Bool() ? 1 : 0;
      break;
    case AnimatorParameterType::Int:
    case AnimatorParameterType::Float: {
      if (!given) n.Fail("needs one of \"equals\", \"notEqual\", \"greater\", \"less\"");
      const Node v = n.At(modes[static_cast<int>(c.mode) - 1]);
      if (p.type == AnimatorParameterType::Int && !v.json().is_number_integer()) v.Fail("expected an integer");
      c.threshold = v.Number();
      break;
    }
  }
  return c;
}

// "any" is accepted only where allowAny is set, which is a transition's "from". An unknown name
// returns -1, the same number as kAnyState, so the recorded error is what keeps it from passing as
// an any-state transition.
int ReadStateName(const Node& n, const AnimatorController& ctl, bool allowAny) {
  const std::string name = n.Text();
  if (allowAny && name == kAny) return AnimatorTransition::kAnyState;
  const int s = ctl.FindState(name);
  if (s < 0) n.Fail("no state \"" + name + "\"");
  return s;
}

}  // namespace

Result<std::shared_ptr<AnimatorController>> ParseAnimatorController(const nlohmann::json& doc, const std::string& file,
                                                                    AssetCache& cache, AnimationProperties& properties,
                                                                    const TypeRegistry& types) {
  using R = Result<std::shared_ptr<AnimatorController>>;
  JsonFields fields(file);
  const auto failed = [&fields] { return R::Fail(fields.Error()); };
  {
    const Node n(doc, "", fields);
    if (!n.OnlyKeys({"parameters", "states", "defaultState", "transitions"})) return failed();
    auto ctl = std::make_shared<AnimatorController>();
    ctl->file = file;
    if (n.Has("parameters")) {
      const Node list = n.At("parameters");
      for (size_t i = 0; i < list.ListSize(); ++i) {
        AnimatorParameter p = ReadParameter(list.At(i));
        // Looked up before the push, or the parameter would find itself and count as its own
        // duplicate.
        if (ctl->FindParameter(p.name) >= 0) list.At(i).At("name").Fail("a second parameter \"" + p.name + "\"");
        ctl->parameters.push_back(std::move(p));
      }
    }
    if (!fields.ok()) return failed();
    const Node states = n.At("states");
    if (states.ListSize() == 0) states.Fail("a controller needs at least one state");
    for (size_t i = 0; i < states.ListSize(); ++i) {
      const Node s = states.At(i);
      s.OnlyKeys({"name", "clip", "speed", "loop"});
      AnimatorState st;
      st.name = s.Text("name");
      if (st.name.empty()) s.At("name").Fail("must not be empty");
      if (st.name == kAny) s.At("name").Fail("\"any\" stands for any state in transitions; name the state otherwise");
      if (ctl->FindState(st.name) >= 0) s.At("name").Fail("a second state \"" + st.name + "\"");
      const Node clip = s.At("clip");
      // Stops on an error so far, before the clip's JSON is inspected or a clip is loaded.
      if (!fields.ok()) return failed();
      if (clip.json().is_string()) {
        auto loaded = cache.Load<AnimationClip>(clip.Text());
        if (!loaded.ok()) {
          clip.Fail(loaded.error());
          return failed();
        }
        st.clip = loaded.value();
      } else if (clip.json().is_object()) {
        auto parsed = ParseAnimationClip(clip.json(), file, clip.place(), properties, types);
        if (!parsed.ok()) return R::Fail(parsed.error());  // already names the file and field
        st.clip = parsed.value();
      } else {
        clip.Fail("expected a clip path (text) or an inline clip (object)");
        return failed();
      }
      st.speed = static_cast<float>(s.Number("speed", 1));
      if (st.speed < 0) s.At("speed").Fail("must not be negative");
      // The state's "loop" overrides the clip's, but a clip of length 0 never loops: "loop": true
      // on one is stored as false.
      st.loop = s.Bool("loop", st.clip->loop) && st.clip->length > 0;
      ctl->states.push_back(std::move(st));
    }
    // Without "defaultState" the first state in the file is the default; the check above ensures
    // there is one.
    ctl->defaultState = n.Has("defaultState") ? ReadStateName(n.At("defaultState"), *ctl, false) : 0;
    if (n.Has("transitions")) {
      const Node list = n.At("transitions");
      for (size_t i = 0; i < list.ListSize(); ++i) {
        const Node t = list.At(i);
        t.OnlyKeys({"from", "to", "conditions", "exitTime", "duration", "toSelf"});
        AnimatorTransition tr;
        tr.from = ReadStateName(t.At("from"), *ctl, true);
        tr.to = ReadStateName(t.At("to"), *ctl, false);
        if (t.Has("conditions")) {
          const Node cs = t.At("conditions");
          for (size_t k = 0; k < cs.ListSize(); ++k) tr.conditions.push_back(ReadCondition(cs.At(k), *ctl));
        }
        if (t.Has("exitTime")) {
          // Values above 1 are allowed: 1.5 means halfway through the second pass. An explicit 0
          // still counts as an exit time in the test below, because that asks whether the optional
          // is filled, not whether it is nonzero.
          tr.exitTime = t.At("exitTime").Number();
          if (*tr.exitTime < 0) t.At("exitTime").Fail("must not be negative");
        }
        // Sprites do not blend: a duration is accepted for authoring tools and ignored.
        if (t.Has("duration") && t.At("duration").Number() < 0) t.At("duration").Fail("must not be negative");
        tr.toSelf = t.Bool("toSelf", false);
        if (tr.toSelf && tr.from != AnimatorTransition::kAnyState) t.At("toSelf").Fail("only for transitions from \"any\"");
        // Without either it would fire on every advance.
        if (tr.conditions.empty() && !tr.exitTime) t.Fail("a transition needs conditions or an exit time");
        ctl->transitions.push_back(std::move(tr));
      }
    }
    // Errors in the default state and the transitions are only recorded above, and may have left
    // -1 as an index, so this check must come before the controller is returned.
    if (!fields.ok()) return failed();
    return R::Ok(std::move(ctl));
  }
}

// The loader keeps references to properties and types, so both must outlive every load the cache
// makes with it.
void RegisterAnimatorControllerLoader(AssetCache& cache, AnimationProperties& properties, const TypeRegistry& types) {
  cache.RegisterLoader<AnimatorController>(
      [&properties, &types](AssetCache& c, const std::string& path) -> Result<std::shared_ptr<AnimatorController>> {
        using R = Result<std::shared_ptr<AnimatorController>>;
        std::string file;
        if (!animation_json::ResourceFileOf(path, ".controller.json", file))
          return R::Fail("animator controller \"" + path + "\": not a resource path");
        auto doc = c.ReadJson(file);
        if (!doc.ok()) return R::Fail("missing animator controller \"" + path + "\" (" + doc.error() + ")");
        return ParseAnimatorController(*doc.value(), file, c, properties, types);
      });
}

}  // namespace orv
