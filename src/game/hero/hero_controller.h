// The hero: runs right by itself once the run is live, jumps twice between landings, slashes or uses
// the power it holds, wears one shield and dies from any other hit. Holds all of the hero's state.
// Movement is in hero_controller.cpp, attacks and powers in hero_attacks.cpp, hits and death in
// hero_damage.cpp.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/level/hero_hook.h"
#include "platform/core/sequence.h"
#include "platform/scene/component.h"
#include "platform/scene/prefab.h"

namespace orv {

class Animator;
class GamePlayManager;
class Material;
class ParticleSystem;
class Rigidbody2D;
class SpriteRenderer;
class TypeRegistry;

class HeroController : public Component, public HeroHook {
 public:
  bool isBattle = false;
  bool isDead = false;
  float defaultSpeed = 10;
  float speed = 0;
  Asset<Prefab> moveParticle;
  float moveParticleDelay = 0.2f;
  float moveParticleDelayCountdown = 0;
  // The shield template. The raised shield is its instance in `tempBarrier`; the shield button lets an
  // attempt raise one only.
  Asset<Prefab> barrier;
  Ref<GameObject> tempBarrier;  // the raised shield, attached to the hero; the break destroys it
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
  Ref<Animator> swordAnim;  // trigger "Slash1" swings the sword; its clip turns the attack area on
  std::string powerUp;      // "", "lightball" or "blast"
  Asset<Prefab> lightBallPrefab;
  Asset<Prefab> lightBallSurround;
  Ref<GameObject> tempLightBallSurround;
  Asset<Prefab> powerBlast;
  Asset<Prefab> powerBlastLightParticle;
  Ref<ParticleSystem> tempPowerBlastLightParticle;
  bool readyAction = false;
  float attackDelay = 0.25f;
  float attackDelayCounter = 0;
  std::shared_ptr<Material> defaultMaterial;  // made when the hero starts
  std::shared_ptr<Material> shadowMaterial;   // loaded from "Materials/Shadow" when the hero starts
  std::vector<Ref<SpriteRenderer>> sprites;    // every sprite of the hero, for the shadow form
  bool isShadowed = false;
  SequenceHandle shadowCo;             // the shadow-form sequence last started
  Ref<ParticleSystem> shadowParticle;  // plays during the shadow form
  Ref<Rigidbody2D> body;
  Ref<GamePlayManager> gameManager;
  Ref<Animator> anim;

  void Start() override;
  void FixedUpdate() override;
  void Update() override;
  void Jump();
  // Gives every sprite of `sprites` the material (the shadow form swaps between the two).
  void SetSpritesMaterial(const std::shared_ptr<Material>& material);

  // The hero's layers, by their names in assets/settings/physics.json: the hero touches foes and
  // thorns, the shadow form passes through them.
  static constexpr const char* kHeroLayer = "Hero";
  static constexpr const char* kShadowLayer = "ShadowHero";

  // Attacks and powers. Action uses the held power, else slashes; nothing during the cool-down.
  void Action();
  void ShootLightBall();
  void BlastPower();
  void Slash();
  // A power-up pickup: "lightball", "blast" or "shadow" (3 s of shadow form); any other word does nothing.
  void PickPower(const std::string& power) override;
  // The shadow form for `duration` game seconds: the shadow layer, the shadow material, the shadow particles.
  Sequence TurnShadow(float duration);

  // Hits and death. A hit from "enemy", "spike" or another word breaks a raised shield or kills;
  // "hole" always kills. Ignored once the hero is dead (or stopped at the goal).
  void TakeHit(const std::string& deadMethod) override;
  void DeadByEnemy();
  void DeadBySpike();
  void Dead();
  void CreateBarrier();
  void DestroyBarrier();
  bool IsHeroDead() const override { return isDead; }
  // A hit from a known source: the killing one is kept as the killer (the death's replay names it).
  void TakeHitFrom(const std::string& deadMethod, GameObject* source) override;
  GameObject* Killer() const override { return killer.get(); }
  std::string KillerName() const override { return killerName; }
  bool IsOnGround() const override { return isGrounded; }
  bool IsRunning() const override { return isBattle; }
  // For the 0.25 s after a slash (the swing the sword's animation shows).
  bool IsSlashing() const override;

  Ref<GameObject> killer;  // what killed the hero, when a hit from a known source did
  std::string killerName;  // its name as the player reads it ("thorns", "pit", ...)
  double lastSlashAt = -1;  // game time of the last slash, -1 before the first

  // What the level asks of the hero (HeroHook).
  void StartRun() override;
  void PressJump() override { isJump = true; }
  void PressAction() override { isAction = true; }
  void EndRun() override { isDead = true; }
  void SetStepParticles(const Asset<Prefab>& move, const Asset<Prefab>& jump, const Asset<Prefab>& land) override;

 private:
  friend void RegisterHero(TypeRegistry& registry);
  void SpawnEffect(const Asset<Prefab>& effect, float lifetime);
  // An instance of `effect` at the hero, attached to it (keeping the world position).
  GameObject* AttachEffect(const Asset<Prefab>& effect);
  // The operation form of TurnShadow for scenarios and animation events: starts it into shadowCo.
  void StartShadow(float duration) { shadowCo = StartCoroutine(TurnShadow(duration)); }
};

}  // namespace orv
