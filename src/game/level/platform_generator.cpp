/*
 * Measures the platform template once in Start, then moves the generator itself along x and drops
 * a platform at each stop. Update takes at most one step per frame while the generator is left of
 * the generation point.
 */
#include "game/level/platform_generator.h"

#include "platform/scene/engine.h"

namespace orv {

float TemplateBoxWidth(const Prefab& prefab) {
  if (!prefab.doc || !prefab.doc->contains("components")) return 0;
  float scale = 1;
  const auto& doc = *prefab.doc;
  if (doc.contains("transform") && doc["transform"].contains("scale") && doc["transform"]["scale"].is_array())
    scale = doc["transform"]["scale"][0].get<float>();
  for (const auto& c : doc["components"]) {
    if (c.value("type", "") != "BoxCollider2D") continue;
    // A size of 5 with an x scale of 2 gives 10. Only the first box counts, as both paths return
    // inside the loop.
    if (c.contains("size") && c["size"].is_array() && !c["size"].empty() && c["size"][0].is_number())
      return c["size"][0].get<float>() * scale;
    return scale;  // a box with the default size of 1
  }
  return 0;
}

void PlatformGenerator::Start() {
  if (platform) platformWidth = TemplateBoxWidth(*platform);
}

void PlatformGenerator::Update() {
  GameObject* point = generationPoint.get();
  if (!point || !platform) return;
  const Vec3 p = transform().position();
  if (p.x >= point->transform().position().x) return;
  // The step is one platform width plus a gap of 3: from x 0 with width 10 the next stop is 13.
  const Vec3 next{p.x + platformWidth + 3, p.y, p.z};
  transform().SetPosition(next);
  const float r = random().Range(0.0f, 3.0f);
  // The random lift of 0 to 3 goes to the platform only; the generator keeps its own y, so the
  // heights never drift upwards.
  engine().Instantiate(platform, {next.x, next.y + r, next.z}, transform().rotation());
}

}  // namespace orv
