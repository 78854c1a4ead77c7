#include "game/level/goal.h"

#include "game/flow/audio_manager.h"
#include "game/hero/hero_controller.h"
#include "platform/animation/animator.h"
#include "platform/physics/collider_2d.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_manager.h"

namespace orv {

void Goal::OnTriggerEnter2D(Collider2D& other) {
  GameObject& body = other.gameObject();
  if (!body.CompareTag("Hero")) return;
  auto* anim = body.GetComponent<Animator>();
  auto* hero = body.GetComponent<HeroController>();
  PlaySound(engine(), "checkpoint");
  if (anim) anim->SetTrigger("End");
  if (hero) hero->isDead = true;
  isReached = true;
  StartCoroutine(ClearingGame());
}

Sequence Goal::ClearingGame() {
  co_await WaitForSeconds{0.25f};
  Cleared();
}

void Goal::Cleared() { engine().sceneManager().LoadSceneAsync("GameClear", LoadSceneMode::Additive); }

}  // namespace orv
