/*
 * Turns clip JSON into an AnimationClip and samples its curves at a given time. ParseAnimationClip
 * reads curves and events through Node, which records the first fault in one JsonFields, so
 * reading goes on after a fault and the result is checked at two points before it is used. The
 * order checks on keys and the sort of events establish what Evaluate and the animator rely on.
 * The registered loader wraps the same parser for clips stored as their own files.
 */
#include "platform/animation/animation_clip.h"

#include <algorithm>

#include "platform/animation/animation_json.h"
#include "platform/scene/asset_cache.h"
#include "platform/scene/field_codec.h"
#include "platform/scene/type_registry.h"

namespace orv {

using animation_json::Node;

// Finds the first key strictly later than the time and blends from the key before it. Keys at 0
// and 2 with values 10 and 20, sampled at 0.5, give t = 0.25 and the value 12.5. The binary search
// needs keys in time order. When several keys share a time, sampling exactly there gives the last
// of them.
AnimValue AnimationCurve::Evaluate(double time) const {
  if (keys.empty()) return {};
  // The last key at or before `time`.
  auto next = std::upper_bound(keys.begin(), keys.end(), time, [](double t, const Keyframe& k) { return t < k.time; });
  // Must be tested before std::prev, which has no valid result at the first key.
  if (next == keys.begin()) return keys.front().value;
  auto key = std::prev(next);
  if (next == keys.end() || key->interpolation == Interpolation::Constant) return key->value;
  const double span = next->time - key->time;
  const float t = span > 0 ? static_cast<float>((time - key->time) / span) : 1.0f;
  AnimValue v = key->value;
  switch (property->kind) {
    case AnimValueKind::Float: v.number = Lerp(key->value.number, next->value.number, t); break;
    case AnimValueKind::Color: v.color = Lerp(key->value.color, next->value.color, t); break;
    // These kinds cannot be blended, so the earlier key's value, already copied into v, holds
    // until the next key.
    case AnimValueKind::Bool:
    case AnimValueKind::Text: break;
  }
  return v;
}

namespace {

Interpolation ReadInterpolation(const Node& n) {
  const std::string s = n.Text();
  if (s == "linear") return Interpolation::Linear;
  if (s == "constant") return Interpolation::Constant;
  n.Fail("expected \"linear\" or \"constant\"");
  return Interpolation::Linear;
}

// Fills only the member that belongs to the kind and leaves the others at their defaults. A bool
// may also be written as a number, where anything but 0 counts as true and is stored as 1.
AnimValue ReadValue(const Node& n, AnimValueKind kind) {
  AnimValue v;
  switch (kind) {
    case AnimValueKind::Float: v.number = static_cast<float>(n.Number()); break;
    case AnimValueKind::Bool:
      if (n.json().is_boolean()) v.number = n.json().get<bool>() ? 1.0f : 0.0f;
      else if (n.json().is_number()) v.number = n.json().get<double>() != 0 ? 1.0f : 0.0f;
      else n.Fail("expected true or false");
      break;
    case AnimValueKind::Color: {
      FieldReadContext ctx;
      std::string error;
      if (!FieldCodec<Color>::Read(n.json(), v.color, ctx, error)) n.Fail(error);
      break;
    }
    case AnimValueKind::Text: v.text = n.Text(); break;
  }
  return v;
}

// Reads one curve; the property comes before the keys because its kind decides how each value is
// read. An unknown property returns a curve without keys, so the caller must check the recorded
// fault before it touches keys.back().
AnimationCurve ReadCurve(const Node& n, AnimationProperties& properties) {
  n.OnlyKeys({"path", "property", "interpolation", "keys"});
  AnimationCurve c;
  if (n.Has("path")) c.path = n.At("path").Text();
  const Node prop = n.At("property");
  c.property = properties.Find(prop.Text());
  if (!c.property) {
    prop.Fail("unknown property \"" + prop.Text() + "\"");
    return c;
  }
  // The curve's own setting is the default for its keys, and a key's setting overrides it.
  const Interpolation fallback = n.Has("interpolation") ? ReadInterpolation(n.At("interpolation")) : Interpolation::Linear;
  const Node keys = n.At("keys");
  if (keys.ListSize() == 0) keys.Fail("a curve needs at least one key");
  for (size_t i = 0; i < keys.ListSize(); ++i) {
    const Node k = keys.At(i);
    k.OnlyKeys({"time", "value", "interpolation"});
    Keyframe key;
    key.time = k.At("time").Number();
    if (key.time < 0) k.At("time").Fail("must not be negative");
    // Equal times are allowed and make a jump: with linear keys 0 at time 0, 4 at time 1 and 9 at
    // time 1, the value climbs towards 4 and is 9 from time 1 on.
    if (!c.keys.empty() && key.time < c.keys.back().time) k.At("time").Fail("keys must be in time order");
    key.value = ReadValue(k.At("value"), c.property->kind);
    key.interpolation = k.Has("interpolation") ? ReadInterpolation(k.At("interpolation")) : fallback;
    // Overrides even an explicit "linear", since these kinds have nothing in between to show.
    if (c.property->kind == AnimValueKind::Bool || c.property->kind == AnimValueKind::Text)
      key.interpolation = Interpolation::Constant;
    c.keys.push_back(std::move(key));
  }
  return c;
}

// An event is checked against every registered type, since the object it will run on is not known
// yet: some type must offer the operation and accept the argument.
void CheckOperation(const Node& where, const AnimationEvent& e, const TypeRegistry& types) {
  bool found = false;
  std::string argumentError;
  for (const std::string& name : types.Names()) {
    const TypeInfo* t = types.Find(name);
    const OperationInfo* op = t ? t->FindOperation(e.operation) : nullptr;
    if (!op) continue;
    found = true;
    // Without an argument, offering the operation is enough; CallOperation later supplies a plain
    // value for its parameter type.
    if (e.argument.is_null()) return;
    OperationArg arg;
    // One accepting type settles it. Refusals count only when no type accepts, and then the text
    // left in argumentError is reported.
    if (TypeRegistry::ToArgument(*op, e.argument, arg, argumentError)) return;
  }
  if (!found) {
    where.At("operation").Fail("no registered component has the operation \"" + e.operation + "\"");
    return;
  }
  where.At("argument").Fail(argumentError);
}

}  // namespace

Result<std::shared_ptr<AnimationClip>> ParseAnimationClip(const nlohmann::json& doc, const std::string& file,
                                                          const std::string& place, AnimationProperties& properties,
                                                          const TypeRegistry& types) {
  using R = Result<std::shared_ptr<AnimationClip>>;
  // Collects the faults of the whole parse, so it has to outlive each Node made below.
  JsonFields fields(file);
  {
    const Node n(doc, place, fields);
    // Stops here for anything that is not an object or has an unknown key, before any field is
    // read.
    if (!n.OnlyKeys({"length", "loop", "curves", "events"})) return R::Fail(fields.Error());
    auto clip = std::make_shared<AnimationClip>();
    // With file "a.json" and place "states[2].clip" the name becomes "a.json (states[2].clip)".
    clip->name = place.empty() ? file : file + " (" + place + ")";
    clip->loop = n.Bool("loop", false);
    if (n.Has("curves")) {
      const Node curves = n.At("curves");
      for (size_t i = 0; i < curves.ListSize(); ++i) clip->curves.push_back(ReadCurve(curves.At(i), properties));
    }
    if (n.Has("events")) {
      const Node events = n.At("events");
      for (size_t i = 0; i < events.ListSize(); ++i) {
        const Node en = events.At(i);
        en.OnlyKeys({"time", "operation", "argument"});
        AnimationEvent e;
        e.time = en.At("time").Number();
        if (e.time < 0) en.At("time").Fail("must not be negative");
        e.operation = en.At("operation").Text();
        if (e.operation.empty()) en.At("operation").Fail("must not be empty");
        if (en.Has("argument")) {
          e.argument = en.At("argument").json();
          if (!e.argument.is_primitive() || e.argument.is_null())
            en.At("argument").Fail("expected a text, a number or true/false");
        }
        CheckOperation(en, e, types);
        clip->events.push_back(std::move(e));
      }
      // The stable sort keeps events of equal time in file order, which is also the order they
      // fire in.
      std::stable_sort(clip->events.begin(), clip->events.end(),
                       [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    }
    if (!fields.ok()) return R::Fail(fields.Error());  // every curve read has its keys
    // Without a length the clip lasts until its last key or event.
    double last = 0;
    // Calling back() relies on the fault check above: a curve with no keys has already ended the
    // parse.
    for (const auto& c : clip->curves) last = std::max(last, c.keys.back().time);
    for (const auto& e : clip->events) last = std::max(last, e.time);
    if (n.Has("length")) {
      const Node len = n.At("length");
      clip->length = len.Number();
      if (clip->length < 0) len.Fail("must not be negative");
      // Equal is accepted: a last key at 1.5 allows length 1.5 but not 1.4. A greater length holds
      // the last values until the clip ends or repeats.
      if (clip->length < last) len.Fail("shorter than its last key or event");
    } else {
      clip->length = last;
    }
    // FireEvents divides by the length when a state loops, so a clip of length 0 must not be
    // marked as looping.
    if (clip->length <= 0) clip->loop = false;  // a single pose has nothing to repeat
    // The length checks above record their faults after the first check, so a second one is
    // needed.
    if (!fields.ok()) return R::Fail(fields.Error());
    return R::Ok(std::move(clip));
  }
}

// The loader keeps references to the properties and the type registry, so both must outlive its
// use by the cache. A refused path, an unreadable file and a parse fault all come back as a failed
// Result.
void RegisterAnimationClipLoader(AssetCache& cache, AnimationProperties& properties, const TypeRegistry& types) {
  cache.RegisterLoader<AnimationClip>(
      [&properties, &types](AssetCache& c, const std::string& path) -> Result<std::shared_ptr<AnimationClip>> {
        using R = Result<std::shared_ptr<AnimationClip>>;
        std::string file;
        if (!animation_json::ResourceFileOf(path, ".clip.json", file))
          return R::Fail("animation clip \"" + path + "\": not a resource path");
        auto doc = c.ReadJson(file);
        if (!doc.ok()) return R::Fail("missing animation clip \"" + path + "\" (" + doc.error() + ")");
        // The empty place marks a clip that is the whole file, so error places start at its
        // top-level fields.
        return ParseAnimationClip(*doc.value(), file, "", properties, types);
      });
}

}  // namespace orv
