#include "game/flow/loading_screen.h"

#include <algorithm>

#include "platform/scene/engine.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace orv {

void LoadingScreen::Begin(const std::string& scene, std::shared_ptr<AsyncOperation> load) {
  sceneName = scene;
  load_ = std::move(load);
  shownProgress = 0;
  if (titleText) titleText->SetText(TitleFor(scene));
  ShowFill();
}

std::string LoadingScreen::TitleFor(const std::string& scene) const {
  for (const Title& t : titles)
    if (t.scene == scene) return t.title;
  return scene;
}

void LoadingScreen::Update() {
  if (!load_) return;
  // A held load reads AsyncOperation::kHeldProgress; once it is allowed to finish the bar runs to the end. Real time, so the bar
  // moves while the game's clock is stopped.
  const float target = (load_->isDone() || load_->allowSceneActivation) ? 1.0f : load_->progress();
  shownProgress = std::min(target, shownProgress + fillPerSecond * time().unscaledDeltaTime);
  ShowFill();
}

void LoadingScreen::ShowFill() {
  if (!barFill) return;
  barFill->anchorMax.x = std::clamp(shownProgress, 0.0f, 1.0f);
}

}  // namespace orv
