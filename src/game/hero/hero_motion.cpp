#include "game/hero/hero_motion.h"

#include <algorithm>
#include <cmath>

#include "game/hero/hero_controller.h"
#include "platform/render/material.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/engine.h"

namespace orv {

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kRunSpeed = 10;      // the hero's running speed: the scarf streams fully from here
constexpr float kRunDroop = -14;     // elevation of the tails while running on the ground
constexpr float kHang = -82;         // and at a standstill
constexpr float kLowest = -95, kHighest = 75;  // never over his head, never forward under his feet
constexpr float kMaxStep = 1.0f / 60;          // the longest step the springs take

float Radians(float deg) { return deg * kPi / 180; }

}  // namespace

void HeroMotion::Start() {
  hero_.Reset(GetComponent<HeroController>());
  if (auto flash = Material::FromShader("Materials/FlashLight"); flash.ok())
    flash_ = std::make_shared<Material>(std::move(flash).value());
  angle_.assign(scarf.size(), kRunDroop);
  spin_.assign(scarf.size(), 0);
  tails_.clear();
  for (const auto& s : scarf) tails_.emplace_back(s ? s->GetComponent<SpriteRenderer>() : nullptr);
  hasLast_ = false;
  PlaceScarf();
}

std::vector<SpriteRenderer*> HeroMotion::FlashedSprites() const {
  std::vector<SpriteRenderer*> out;
  if (SpriteRenderer* b = body.get()) out.push_back(b);
  for (const auto& t : tails_)
    if (SpriteRenderer* r = t.get()) out.push_back(r);
  return out;
}

void HeroMotion::FlashOnKill() {
  if (!flash_) return;
  flashCountdown = flashTime;
}

void HeroMotion::EndFlash() {
  flashCountdown = 0;
  // Back to what the hero wears now: the shadow form's material while it lasts, else the plain one.
  HeroController* h = hero_.get();
  std::shared_ptr<Material> wear = h ? (h->isShadowed ? h->shadowMaterial : h->defaultMaterial) : nullptr;
  for (SpriteRenderer* r : FlashedSprites()) r->SetMaterial(wear);
}

void HeroMotion::Update() {
  const float dt = time().deltaTime;
  if (flashCountdown > 0 && dt > 0) {
    flashCountdown -= dt;
    if (flashCountdown <= 0) {
      EndFlash();
    } else {
      // Three steps of white, brightest first, so the figure's images are baked a few times only.
      const float left = flashCountdown / flashTime;
      flash_->amount = left > 0.66f ? 0.9f : left > 0.33f ? 0.6f : 0.3f;
      for (SpriteRenderer* r : FlashedSprites())
        if (r->sharedMaterial() != flash_) r->SetMaterial(flash_);
    }
  }
  if (scarf.empty()) return;
  if (dt > 0) MoveScarf(dt);
  PlaceScarf();
}

void HeroMotion::MoveScarf(float dt) {
  GameObject* knot = scarfAnchor.get();
  if (!knot) return;
  const Vec3 p = knot->transform().position();
  const Vec2 at{p.x, p.y};
  if (!hasLast_) {
    lastAnchor_ = at;
    lastVelocity_ = {};
    hasLast_ = true;
  }
  Vec2 velocity = (at - lastAnchor_) / dt;
  // A jump in place (a new spawn, a continue) is not a motion the scarf feels.
  if (velocity.Length() > 4 * kRunSpeed) velocity = lastVelocity_;
  Vec2 kick = velocity - lastVelocity_;
  if (const float k = kick.Length(); k > 20) kick = kick * (20 / k);
  lastAnchor_ = at;
  lastVelocity_ = velocity;

  const HeroController* h = hero_.get();
  const bool grounded = !h || h->isGrounded;
  const float moving = Clamp01(velocity.Length() / (0.8f * kRunSpeed));
  // Where the air he moves through pushes the tails: a droop on the ground, lifted on the way up,
  // streaming up on the way down, hanging when he stands.
  float motion = kRunDroop;
  if (!grounded) motion = velocity.y > 0 ? Lerp(-6, 16, Clamp01(velocity.y / 10)) : Lerp(8, 44, Clamp01(-velocity.y / 14));
  const float target = Lerp(kHang, motion, moving);
  const float amplitude = 2.0f + (grounded ? 10.0f : 16.0f) * moving;
  phase_ += dt * (9 + 9 * moving);

  const size_t n = angle_.size();
  // A change of the knot's speed swings the tails: a start or a stop the other way (they lag behind
  // it), a jump up (the leap flings them), a landing down (they drop with him).
  const float fling = velocity.y > 1 ? kick.y : -kick.y;
  for (size_t i = 0; i < n; ++i) {
    const float e = Radians(angle_[i]);
    const float along = 0.6f + 0.4f * static_cast<float>(i) / static_cast<float>(std::max<size_t>(1, n - 1));
    spin_[i] += (-14.0f * kick.x * std::sin(e) + 12.0f * fling) * along;
  }
  // The flutter, once a frame: a wave running down the chain, stronger toward the tip.
  float flutter[8] = {};
  for (size_t i = 0; i < n && i < 8; ++i) {
    const float along = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0;
    flutter[i] = amplitude * (0.35f + 0.65f * along) * std::sin(phase_ - 0.9f * static_cast<float>(i));
  }
  const int steps = std::max(1, static_cast<int>(std::ceil(dt / kMaxStep - 1e-3f)));
  const float step = dt / static_cast<float>(steps);
  for (int s = 0; s < steps; ++s) {
    for (size_t i = 0; i < n; ++i) {
      const float parent = i == 0 ? target : angle_[i - 1];
      const float goal = 0.45f * target + 0.55f * parent + (i < 8 ? flutter[i] : 0);
      const float k = 220 * (1 - 0.13f * static_cast<float>(i));
      const float c = std::sqrt(k);  // under-damped: the tails overshoot a little and settle
      spin_[i] += (k * (goal - angle_[i]) - c * spin_[i]) * step;
      angle_[i] = std::clamp(angle_[i] + spin_[i] * step, kLowest, kHighest);
    }
  }
  scarfLift = angle_.back();
}

void HeroMotion::PlaceScarf() {
  GameObject* knot = scarfAnchor.get();
  if (!knot) return;
  const Vec3 start = knot->transform().position();
  Vec2 p{start.x, start.y};
  const Color tint = body ? body->color : Color::White();
  for (size_t i = 0; i < scarf.size() && i < angle_.size(); ++i) {
    GameObject* seg = scarf[i].get();
    if (!seg) continue;
    const float e = Radians(angle_[i]);
    seg->transform().SetPosition({p.x, p.y, start.z});
    seg->transform().SetRotation(180 - angle_[i]);  // its +x axis along the tail, backwards
    if (i < tails_.size())
      if (SpriteRenderer* r = tails_[i].get()) r->color = tint;
    p += Vec2{-std::cos(e), std::sin(e)} * segmentLength;
  }
}

}  // namespace orv
