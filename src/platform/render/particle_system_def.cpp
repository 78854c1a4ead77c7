// JSON form of ParticleSystemDef (see docs/render.md).
#include "platform/core/json_fields.h"
#include "platform/render/particle_emitter.h"

namespace orv {

namespace {

using Json = nlohmann::json;

// A missing key keeps the default already in `out`, and nothing is read once an earlier field has
// failed. A single number fills both ends, so the emitter's Range gives that value for every draw;
// [1, 3] with a draw of 0.5 gives 2.
void ReadRange(JsonFields& r, const Json& root, const char* key, FloatRange& out) {
  auto it = root.find(key);
  if (it == root.end() || !r.ok()) return;
  if (it->is_number()) {
    out.min = out.max = it->get<float>();
  } else if (it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number()) {
    out = {(*it)[0].get<float>(), (*it)[1].get<float>()};
    // Parse relies on this order: it tests only lifetime.min, which covers max as well.
    if (out.min > out.max) r.Fail(key, "the first value must not exceed the second");
  } else {
    r.Fail(key, "expected a number or [min, max]");
  }
}

// Stops sorted by t in 0..1: [{"t": 0, "color": "#..."}, ...] or [{"t": 0, "value": 1}, ...].
template <class Stop, class ReadValue>
void ReadStops(JsonFields& r, const Json& root, const char* key, std::vector<Stop>& out, ReadValue readValue) {
  auto it = root.find(key);
  // With no key the list stays empty, and the emitter's Sample then returns its neutral value (1
  // or white).
  if (it == root.end() || !r.ok()) return;
  if (!it->is_array()) return r.Fail(key, "expected a list of stops [{\"t\": 0..1, ...}]");
  for (size_t i = 0; i < it->size() && r.ok(); ++i) {
    const std::string field = JsonFields::Index(key, i);
    const Json& v = (*it)[i];
    if (!v.is_object()) return r.Fail(field, "expected a stop object");
    Stop s;
    r.Float(v, field, "t", s.t, true);
    // The emitter looks stops up by age / lifetime, which runs from 0 to below 1 for a live
    // particle.
    if (r.ok() && (s.t < 0 || s.t > 1)) return r.Fail(JsonFields::Join(field, "t"), "must be between 0 and 1");
    // Equal t values pass and make a hard step. With values 1, 1, 0, 0 at t 0, 0.5, 0.5, 1, Sample
    // gives 1 at t = 0.5 and 0 at t = 0.6.
    if (r.ok() && !out.empty() && s.t < out.back().t)
      return r.Fail(JsonFields::Join(field, "t"), "stops must be in increasing t");
    readValue(v, field, s);
    out.push_back(s);
  }
}

}  // namespace

Result<ParticleSystemDef> ParticleSystemDef::Load(const std::string& path) {
  JsonFields r(path);
  Json root;
  if (!r.ParseFile(root)) return Result<ParticleSystemDef>::Fail(r.Error());
  return Parse(root.dump(), path);  // small files: parsing twice keeps one code path
}

// Fields overwrite the defaults of a fresh def, so an absent optional key keeps its default.
// Failures gather in `r`, and the range checks run only while it is ok; the def is returned only
// if the final check passes.
Result<ParticleSystemDef> ParticleSystemDef::Parse(std::string_view text, const std::string& path) {
  using R = Result<ParticleSystemDef>;
  JsonFields r(path);
  Json root;
  if (!r.ParseText(text, root)) return R::Fail(r.Error());
  ParticleSystemDef d;
  // Zero or less is accepted: the emitter then uses a 1e30 second cycle, so bursts fire once per
  // Play and the loop is in effect never reached.
  r.Float(root, "", "duration", d.duration);
  r.Bool(root, "", "looping", d.looping);
  r.Float(root, "", "emissionRate", d.emissionRate);
  // Zero is valid and leaves only the bursts to emit.
  if (r.ok() && d.emissionRate < 0) r.Fail("emissionRate", "must not be negative");
  ReadRange(r, root, "lifetime", d.lifetime);
  if (r.ok() && d.lifetime.min <= 0) r.Fail("lifetime", "must be positive");
  ReadRange(r, root, "startSpeed", d.startSpeed);
  ReadRange(r, root, "startSize", d.startSize);
  r.Colour(root, "", "startColor", d.startColor);
  r.Point(root, "", "gravity", d.gravity);
  r.Int(root, "", "maxParticles", d.maxParticles);
  // The emitter reserves room for this many particles when constructed; with 0, Emit returns at
  // once and nothing appears.
  if (r.ok() && d.maxParticles < 0) r.Fail("maxParticles", "must not be negative");
  std::string space = "world";
  r.String(root, "", "space", space);
  if (r.ok() && space != "world" && space != "local") r.Fail("space", "expected \"world\" or \"local\"");
  d.isWorldSpace = space == "world";

  if (auto it = root.find("bursts"); it != root.end() && r.ok()) {
    if (!it->is_array()) r.Fail("bursts", "expected a list of {\"time\": s, \"count\": n}");
    for (size_t i = 0; r.ok() && i < it->size(); ++i) {
      const std::string field = JsonFields::Index("bursts", i);
      if (!(*it)[i].is_object()) {
        r.Fail(field, "expected {\"time\": s, \"count\": n}");
        break;
      }
      ParticleBurst b;
      r.Float((*it)[i], field, "time", b.time);
      r.Int((*it)[i], field, "count", b.count, true);
      // A time beyond the duration is still valid: with duration 5, a burst at 7 fires as the
      // cycle closes at 5.
      if (r.ok() && (b.count < 0 || b.time < 0)) r.Fail(field, "time and count must not be negative");
      // The list needs no sorting, since Update tests each burst by its own time.
      d.bursts.push_back(b);
    }
  }

  if (auto it = root.find("shape"); it != root.end() && r.ok()) {
    if (!it->is_object()) {
      r.Fail("shape", "expected {\"type\": \"point\" | \"circle\" | \"cone\", ...}");
    } else {
      std::string type;
      r.String(*it, "shape", "type", type, true);
      if (type == "point") d.shape = EmitterShape::Point;
      else if (type == "circle") d.shape = EmitterShape::Circle;
      else if (type == "cone") d.shape = EmitterShape::Cone;
      else if (r.ok()) r.Fail("shape.type", "unknown shape \"" + type + "\" (point, circle or cone)");
      // These three are read for every shape, but Point uses none of them and Circle only the
      // radius. For a cone, angle 30 and direction 90 spread particles from 75 to 105 degrees.
      r.Float(*it, "shape", "radius", d.radius);
      r.Float(*it, "shape", "angle", d.coneAngleDeg);
      r.Float(*it, "shape", "direction", d.directionDeg);
      if (r.ok() && d.radius < 0) r.Fail("shape.radius", "must not be negative");
    }
  }

  ReadStops(r, root, "colorOverLife", d.colorOverLife,
            [&](const Json& v, const std::string& field, ColorStop& s) { r.Colour(v, field, "color", s.color, true); });
  ReadStops(r, root, "sizeOverLife", d.sizeOverLife,
            [&](const Json& v, const std::string& field, FloatStop& s) { r.Float(v, field, "value", s.value, true); });
  if (!r.ok()) return R::Fail(r.Error());
  return R::Ok(std::move(d));
}

}  // namespace orv
