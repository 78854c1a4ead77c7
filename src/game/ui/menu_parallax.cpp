#include "game/ui/menu_parallax.h"

#include <cmath>

#include "platform/core/time.h"
#include "platform/scene/transform.h"
#include "platform/scene/type_registry.h"

namespace orv {

void MenuParallax::Update() {
  if (tileWidth <= 0) return;
  Vec3 p = transform().localPosition();
  // Unscaled time: the menu drifts even after a paused level left the time scale at 0.
  p.x -= speed * time().unscaledDeltaTime;
  if (p.x <= -tileWidth) p.x = std::fmod(p.x, tileWidth);
  transform().SetLocalPosition(p);
}

void RegisterMenuParallax(TypeRegistry& r) {
  r.Register<MenuParallax>("MenuParallax").Field("speed", &MenuParallax::speed).Field("tileWidth", &MenuParallax::tileWidth);
}

}  // namespace orv
