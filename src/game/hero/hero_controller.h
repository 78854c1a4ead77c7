// The hero: runs right by itself once the run is live, jumps twice between landings, and shows its
// running, jumping and landing effects. Holds all of the hero's state; attacks, powers, the shield and
// death build on it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/level/hero_hook.h"
#include "platform/scene/component.h"
#include "platform/scene/prefab.h"

namespace orv {

class Animator;
class GamePlayManager;
class Material;
class Rigidbody2D;
class SpriteRenderer;

class HeroController : public Component, public HeroHook {
 public:
  bool isBattle = false;
  bool isDead = false;
  float defaultSpeed = 10;
  float speed = 0;
  Asset<Prefab> moveParticle;
  float moveParticleDelay = 0.2f;
  float moveParticleDelayCountdown = 0;
  Asset<Prefab> barrier;
  Asset<Prefab> barrierBreakParticle;
  Asset<Prefab> barrierBlast;
  bool isBarrierActive = false;
  bool isJump = false;
  float jumpForce = 15;
  bool isGrounded = false;
  Ref<GameObject> feetPos;
  int extraJumpValue = 2;
  int extraJump = 0;
  Asset<Prefab> jumpParticle;
  bool spawnLandParticle = false;
  Asset<Prefab> landParticle;
  bool isAction = false;
  std::string powerUp;
  bool readyAction = false;
  float attackDelay = 0.25f;
  float attackDelayCounter = 0;
  std::shared_ptr<Material> defaultMaterial;  // made when the hero starts
  std::shared_ptr<Material> shadowMaterial;   // loaded from "Materials/Shadow" when the hero starts
  std::vector<Ref<SpriteRenderer>> sprites;    // every sprite of the hero, for the shadow form
  bool isShadowed = false;
  Ref<Rigidbody2D> body;
  Ref<GamePlayManager> gameManager;
  Ref<Animator> anim;

  void Start() override;
  void FixedUpdate() override;
  void Update() override;
  void Jump();
  // Gives every sprite of `sprites` the material (the shadow form swaps between the two).
  void SetSpritesMaterial(const std::shared_ptr<Material>& material);
  // The sword and the powers; they arrive with the attacks.
  void Action();
  // A power-up pickup: "lightball", "blast" or "shadow"; any other word does nothing.
  void PickPower(const std::string& power);
  // A hit from "enemy", "spike" or "hole": breaks a raised shield or kills (a hole always kills).
  void TakeHit(const std::string& deadMethod);
  bool IsHeroDead() const override { return isDead; }

 private:
  void SpawnEffect(const Asset<Prefab>& effect, float lifetime);
};

// The trigger area under the hero's feet: touching a body on the ground layer (11) grounds the hero
// and gives both jumps back; leaving any ground body clears the flag.
class GroundDetector : public Component {
 public:
  static constexpr int kGroundLayer = 11;
  Ref<HeroController> heroController;
  void OnTriggerEnter2D(Collider2D& other) override;
  void OnTriggerExit2D(Collider2D& other) override;
};

}  // namespace orv
