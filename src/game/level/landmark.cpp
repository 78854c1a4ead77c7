#include "game/level/landmark.h"

#include "platform/scene/camera.h"
#include "platform/scene/engine.h"

namespace orv {

void Landmark::Awake() { homeX_ = transform().position().x; }

void Landmark::Start() {
  if (parallax == 0) return;  // fixed in the world: nothing to follow
  if (Camera* main = Camera::Main(engine())) camera_.Reset(&main->gameObject());
  Update();
}

void Landmark::Update() {
  GameObject* camera = camera_.get();
  if (!camera) return;
  const Vec3 p = transform().position();
  transform().SetPosition({XFor(camera->transform().position().x), p.y, p.z});
}

}  // namespace orv
