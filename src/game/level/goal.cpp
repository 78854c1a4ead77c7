/*
 * On the hero's entry, plays the sound and the end animation, ends the run through HeroHook, and
 * leaves the overlay to a coroutine. The scene loads additively, so the level stays loaded beneath
 * it.
 */
#include "game/level/goal.h"

#include "game/level/hero_hook.h"
#include "game/level/sound_hook.h"
#include "platform/animation/animator.h"
#include "platform/physics/collider_2d.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_manager.h"

namespace orv {

void Goal::OnTriggerEnter2D(Collider2D& other) {
  GameObject& body = other.gameObject();
  if (!body.CompareTag("Hero")) return;
  auto* anim = body.GetComponent<Animator>();
  HeroHook* hero = HeroHookOf(body);
  PlaySound(engine(), "checkpoint");
  if (anim) anim->SetTrigger("End");
  // From EndRun on the hero counts as dead for every hit, so no hazard can kill him during the
  // wait below.
  if (hero) hero->EndRun();
  isReached = true;
  StartCoroutine(ClearingGame());
}

Sequence Goal::ClearingGame() {
  co_await WaitForSeconds{0.25f};
  Cleared();
}

void Goal::Cleared() { engine().sceneManager().LoadSceneAsync("GameClear", LoadSceneMode::Additive); }

}  // namespace orv
