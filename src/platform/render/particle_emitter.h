// A particle system with no objects: its parameters (ParticleSystemDef, loadable from JSON), a pool
// of live particles, simulation by a time step the caller passes in, and drawing as soft dots into a
// DrawList. Owned by the component that plays it; randomness comes from the caller's seeded source.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/result.h"
#include "platform/render/mesh.h"

namespace orv {

class DrawList;
class Material;

struct FloatRange {
  float min = 0, max = 0;  // a value drawn uniformly between the two (equal for a constant)
};

struct ParticleBurst {
  float time = 0;  // seconds into each cycle
  int count = 0;
};

struct ColorStop {
  float t = 0;  // 0 at birth, 1 at death
  Color color = Color::White();
};

struct FloatStop {
  float t = 0;
  float value = 1;
};

enum class EmitterShape { Point, Circle, Cone };

struct ParticleSystemDef {
  float duration = 5;          // seconds of one emission cycle
  bool looping = true;
  float emissionRate = 10;     // particles per second
  std::vector<ParticleBurst> bursts;
  FloatRange lifetime{1, 1};
  FloatRange startSpeed{1, 1};  // world units per second
  FloatRange startSize{0.2f, 0.2f};  // diameter in world units
  Color startColor = Color::White();
  Vec2 gravity;                // world units per second squared
  EmitterShape shape = EmitterShape::Point;
  float radius = 0;            // circle: spawn area; cone: spawn area at the apex
  float coneAngleDeg = 30;     // cone: full opening angle
  float directionDeg = 90;     // cone: axis (90 is up)
  std::vector<ColorStop> colorOverLife;  // multiplies startColor; none keeps it
  std::vector<FloatStop> sizeOverLife;   // multiplies the start size; none keeps it
  bool isWorldSpace = true;    // false: particles move with the emitter
  int maxParticles = 1000;

  static Result<ParticleSystemDef> Load(const std::string& path);
  static Result<ParticleSystemDef> Parse(std::string_view text, const std::string& path);
};

// Uniform in [0, 1). Pass the engine's seeded generator; the emitter keeps no source of its own.
using RandomSource = std::function<float()>;

class ParticleEmitter {
 public:
  ParticleEmitter(ParticleSystemDef def, RandomSource random);

  const ParticleSystemDef& Def() const { return def_; }
  // Starts emitting from the beginning of a cycle; playing again while playing changes nothing.
  void Play();
  // Stops emitting; live particles run out their lives.
  void Stop();
  // Removes every live particle (emission state unchanged).
  void Clear();
  bool IsEmitting() const { return isEmitting_; }
  // Emitting, or some particle still alive.
  bool IsAlive() const { return isEmitting_ || !particles_.empty(); }
  int AliveCount() const { return static_cast<int>(particles_.size()); }

  // Advances by `dt` game seconds with the emitter at `emitterPosition` (world units).
  void Update(float dt, Vec2 emitterPosition);

  // Appends one item per live particle, drawn with `dot` (see MakeSoftDot: radius 1) scaled to size.
  void AppendTo(DrawList& list, const Mesh& dot, const Material* material, int sortingLayer, int orderInLayer) const;

 private:
  struct Particle {
    Vec2 position;  // world, or relative to the emitter in local space
    Vec2 velocity;
    float age = 0, lifetime = 1, size = 1;
  };

  // One new particle, already `age` seconds into its life.
  void Emit(float age);
  float Range(const FloatRange& r) { return r.min + (r.max - r.min) * random_(); }

  ParticleSystemDef def_;
  RandomSource random_;
  std::vector<Particle> particles_;  // reserved to maxParticles once
  std::vector<bool> burstDone_;
  Vec2 emitterPosition_;
  float cycleTime_ = 0;
  int emittedInCycle_ = 0;  // by rate, since the cycle began
  bool isEmitting_ = false;
};

}  // namespace orv
