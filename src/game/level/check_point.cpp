/*
 * Reacts to each entry by an object tagged "Hero" with sound and animation, then writes the
 * restart positions into the CheckPointData found at Start.
 */
#include "game/level/check_point.h"

#include "game/level/check_point_data.h"
#include "game/level/sound_hook.h"
#include "platform/animation/animator.h"
#include "platform/physics/collider_2d.h"
#include "platform/scene/engine.h"

namespace orv {

void CheckPoint::Start() {
  anim.Reset(GetComponent<Animator>());
  if (GameObject* o = Find("CheckPointData")) checkPointData.Reset(o->GetComponent<CheckPointData>());
}

void CheckPoint::OnTriggerEnter2D(Collider2D& other) {
  if (!other.gameObject().CompareTag("Hero")) return;
  PlaySound(engine(), "checkpoint");
  if (anim) anim->SetTrigger("Active");
  CheckPointData* record = checkPointData.get();
  GameObject* point = heroPoint.get();
  // The record is written whole or not at all; the sound and the animation do not depend on it.
  if (!record || !point) return;
  record->isCheckPointed = true;
  record->lastCheckPointHeroPos = point->transform().position();
  // A heroPoint at x 12 puts the camera at 17.
  record->lastCheckPointCameraPos = {point->transform().position().x + 5, 0, -10};
}

void CheckPoint::SetActive() {
  if (anim) anim->SetBool("isActived", true);
}

}  // namespace orv
