/*
 * Each frame shifts the root by a fraction of the camera's horizontal movement, then moves at most
 * one tile from the left end to the right, with two indices treating the tile list as a ring.
 */
#include "game/level/scrolling_background.h"

#include "platform/scene/camera.h"
#include "platform/scene/engine.h"

namespace orv {

void ScrollingBackground::Start() {
  if (Camera* main = Camera::Main(engine())) {
    cameraTransform.Reset(&main->gameObject());
    lastCameraX = main->transform().position().x;
  }
  layers.clear();
  // The children must be listed from left to right, because index 0 is taken as the leftmost tile.
  for (Transform* child : transform().children()) layers.emplace_back(&child->gameObject());
  leftIndex = 0;
  rightIndex = static_cast<int>(layers.size()) - 1;
}

void ScrollingBackground::Update() {
  GameObject* camera = cameraTransform.get();
  if (!camera || layers.empty()) return;
  const float cameraX = camera->transform().position().x;
  transform().Translate({(cameraX - lastCameraX) * paralaxSpeed, 0, 0});
  lastCameraX = cameraX;
  GameObject* left = layers[static_cast<size_t>(leftIndex)].get();
  if (left && cameraX > left->transform().position().x + viewZone) ScrollRight();
}

void ScrollingBackground::ScrollRight() {
  GameObject* left = layers[static_cast<size_t>(leftIndex)].get();
  GameObject* right = layers[static_cast<size_t>(rightIndex)].get();
  if (left && right) left->transform().SetPosition({right->transform().position().x + backgroungSize, 0, 0});
  // With three tiles, left 0 and right 2 become left 1 and right 0.
  rightIndex = leftIndex;
  leftIndex = leftIndex + 1 == static_cast<int>(layers.size()) ? 0 : leftIndex + 1;
}

}  // namespace orv
