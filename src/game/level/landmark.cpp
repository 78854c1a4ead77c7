/*
 * Places the piece from the camera's x each frame and switches its "Art" child on or off by
 * distance. Awake records the home position, Start finds the child and the camera, and Update does
 * nothing without a camera.
 */
#include "game/level/landmark.h"

#include <cmath>

#include "platform/scene/camera.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"

namespace orv {

// Read before Update first moves the piece; a later reading would take an already shifted x as
// home.
void Landmark::Awake() { homeX_ = transform().position().x; }

void Landmark::Start() {
  for (Transform* child : transform().children())
    if (child->gameObject().name() == "Art") art_.Reset(&child->gameObject());
  if (parallax == 0 && !art_) return;  // fixed in the world and still: nothing to follow
  if (Camera* main = Camera::Main(engine())) camera_.Reset(&main->gameObject());
  // Places the piece and sets the art's state at once, without waiting for the first regular
  // update.
  Update();
}

void Landmark::Update() {
  GameObject* camera = camera_.get();
  if (!camera) return;
  const float cameraX = camera->transform().position().x;
  const Vec3 p = transform().position();
  // With home 100, anchor 80, parallax 0.9 and the camera at 90, XFor gives 100 + 10 * 0.9 = 109.
  const float x = parallax == 0 ? p.x : XFor(cameraX);
  if (parallax != 0) transform().SetPosition({x, p.y, p.z});
  if (GameObject* art = art_.get()) {
    const bool near = std::abs(x - cameraX) <= awakeRange;
    if (art->activeSelf() != near) art->SetActive(near);
  }
}

}  // namespace orv
