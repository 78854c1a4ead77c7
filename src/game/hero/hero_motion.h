// HeroMotion, on the hero beside HeroController: what the hero's drawing does beyond the animator's
// poses. The scarf's tails trail behind him as he runs, lift as he rises, flutter as he falls and settle
// when he stops; a kill lights the figure white for a moment.
//
// It only ever moves and tints its own drawn parts (the scarf's segments, which carry no collider, and
// the materials of the figure and the scarf). It reads the hero's state and never writes it, draws on no
// random generator and runs on game time, so a run plays out the same with it or without it.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/component.h"

namespace orv {

class HeroController;
class Material;
class SpriteRenderer;

class HeroMotion : public Component {
 public:
  // Where the scarf is knotted: a child of the drawn figure that the animator keeps at the neck.
  Ref<GameObject> scarfAnchor;
  // The tails, from the knot outwards; each is drawn from its own position along its +x axis.
  std::vector<Ref<GameObject>> scarf;
  float segmentLength = 0.17f;
  // The drawn figure; the scarf takes its colour (the death fades both).
  Ref<SpriteRenderer> body;
  float flashTime = 0.14f;  // game seconds of the kill flash

  // State, for tools and tests.
  float flashCountdown = 0;  // time left of the kill flash; 0 when none is showing
  float scarfLift = 0;       // where the tails point now, degrees above the horizontal behind him

  void Start() override;
  void Update() override;

  // A foe struck down by the hero: the figure (and the scarf) flash white for `flashTime`.
  void FlashOnKill();

  // The figure's drawn parts that the flash lights: the body and the scarf's tails.
  std::vector<SpriteRenderer*> FlashedSprites() const;

 private:
  void MoveScarf(float dt);
  void PlaceScarf();
  void EndFlash();

  Ref<HeroController> hero_;
  std::shared_ptr<Material> flash_;
  std::vector<Ref<SpriteRenderer>> tails_;  // the tails' sprites, in `scarf` order
  std::vector<float> angle_, spin_;  // each tail's elevation (degrees) and its rate
  Vec2 lastAnchor_{}, lastVelocity_{};
  bool hasLast_ = false;
  float phase_ = 0;  // the flutter's clock, in game seconds
};

}  // namespace orv
