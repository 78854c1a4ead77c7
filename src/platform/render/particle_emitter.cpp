#include "platform/render/particle_emitter.h"

#include <algorithm>
#include <cmath>

#include "platform/render/draw_list.h"
#include "platform/core/json_fields.h"

namespace orv {

namespace {

template <class Stop, class Value, class Get>
Value Sample(const std::vector<Stop>& stops, float t, Value none, Get get) {
  if (stops.empty()) return none;
  if (t <= stops.front().t) return get(stops.front());
  for (size_t i = 1; i < stops.size(); ++i) {
    if (t <= stops[i].t) {
      const float span = stops[i].t - stops[i - 1].t;
      const float f = span > 0 ? (t - stops[i - 1].t) / span : 1;
      return Lerp(get(stops[i - 1]), get(stops[i]), f);
    }
  }
  return get(stops.back());
}

}  // namespace

ParticleEmitter::ParticleEmitter(ParticleSystemDef def, RandomSource random)
    : def_(std::move(def)), random_(std::move(random)) {
  def_.maxParticles = std::max(0, def_.maxParticles);
  particles_.reserve(static_cast<size_t>(def_.maxParticles));
  burstDone_.assign(def_.bursts.size(), false);
}

void ParticleEmitter::Play() {
  if (isEmitting_) return;
  isEmitting_ = true;
  cycleTime_ = 0;
  emittedInCycle_ = 0;
  std::fill(burstDone_.begin(), burstDone_.end(), false);
}

void ParticleEmitter::Stop() { isEmitting_ = false; }
void ParticleEmitter::Clear() { particles_.clear(); }

void ParticleEmitter::Emit(float age) {
  const float halfCone = def_.coneAngleDeg * 0.5f;
  if (static_cast<int>(particles_.size()) >= def_.maxParticles) return;
  {
    Particle p;
    Vec2 dir;
    Vec2 offset;
    switch (def_.shape) {
      case EmitterShape::Point: {
        const float a = random_() * 2 * kPi;
        dir = {std::cos(a), std::sin(a)};
        break;
      }
      case EmitterShape::Circle: {
        const float a = random_() * 2 * kPi, r = def_.radius * std::sqrt(random_());
        dir = {std::cos(a), std::sin(a)};
        offset = dir * r;
        break;
      }
      case EmitterShape::Cone: {
        const float a = (def_.directionDeg + (random_() * 2 - 1) * halfCone) * kDegToRad;
        dir = {std::cos(a), std::sin(a)};
        offset = Vec2{-dir.y, dir.x} * (def_.radius * (random_() * 2 - 1));
        break;
      }
    }
    p.position = def_.isWorldSpace ? emitterPosition_ + offset : offset;
    p.velocity = dir * Range(def_.startSpeed);
    p.lifetime = std::max(1e-3f, Range(def_.lifetime));
    p.size = Range(def_.startSize);
    if (age >= p.lifetime) return;  // born and gone within the step
    if (age > 0) {
      p.age = age;
      p.position += p.velocity * age + def_.gravity * (0.5f * age * age);
      p.velocity += def_.gravity * age;
    }
    particles_.push_back(p);
  }
}

void ParticleEmitter::Update(float dt, Vec2 emitterPosition) {
  emitterPosition_ = emitterPosition;
  if (dt < 0) dt = 0;

  // Age first, so a particle emitted this step starts at age 0 and a burst of N shows N.
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity += def_.gravity * dt;
    p.position += p.velocity * dt;
  }
  particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                  [](const Particle& p) { return p.age >= p.lifetime; }),
                   particles_.end());

  if (!isEmitting_) return;
  const float duration = def_.duration > 0 ? def_.duration : 1e30f;
  float remaining = dt;
  // Walk the step cycle by cycle so a long step at the end of a loop still fires the next bursts.
  // Each particle is born at its own moment inside the step and aged by what is left of the step,
  // so the result does not depend on how the time was cut into steps.
  while (isEmitting_) {
    const float start = cycleTime_;
    const float end = std::min(duration, cycleTime_ + remaining);
    const float after = remaining - (end - start);  // step time left once this cycle part is done
    for (size_t b = 0; b < def_.bursts.size(); ++b) {
      // A burst belongs to [start, end); one at or past the cycle's end fires as the cycle closes.
      const float bt = def_.bursts[b].time;
      if (!burstDone_[b] && bt >= start && (bt < end || end >= duration)) {
        for (int k = 0; k < def_.bursts[b].count; ++k) Emit(end - std::min(bt, end) + after);
        burstDone_[b] = true;
      }
    }
    // Counted from the cycle's start, not accumulated, so float drift never loses a particle.
    const int due = static_cast<int>(static_cast<double>(def_.emissionRate) * end + 1e-4);
    for (; emittedInCycle_ < due; ++emittedInCycle_)
      Emit(end - static_cast<float>((emittedInCycle_ + 1) / static_cast<double>(def_.emissionRate)) + after);
    remaining = after;
    cycleTime_ = end;
    if (cycleTime_ < duration) break;
    if (!def_.looping) {
      isEmitting_ = false;
      break;
    }
    cycleTime_ = 0;
    emittedInCycle_ = 0;
    std::fill(burstDone_.begin(), burstDone_.end(), false);
    if (remaining <= 0) break;
  }
}

void ParticleEmitter::AppendTo(DrawList& list, const Mesh& dot, const Material* material, int sortingLayer,
                               int orderInLayer) const {
  const Vec2 origin = def_.isWorldSpace ? Vec2{} : emitterPosition_;
  for (const Particle& p : particles_) {
    const float t = p.age / p.lifetime;
    DrawItem item;
    item.mesh = &dot;
    const float size = p.size * Sample(def_.sizeOverLife, t, 1.0f, [](const FloatStop& s) { return s.value; });
    item.transform.position = origin + p.position;
    item.transform.scale = {size * 0.5f, size * 0.5f};
    item.color = def_.startColor * Sample(def_.colorOverLife, t, Color::White(), [](const ColorStop& s) { return s.color; });
    item.material = material;
    item.sortingLayer = sortingLayer;
    item.orderInLayer = orderInLayer;
    list.Add(item);
  }
}

}  // namespace orv
