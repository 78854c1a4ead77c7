// The quick guide of the main menu: opens and closes the guide drawn for the chosen control layout
// (FirstTimeTutorial opens it by itself on the very first run). Owned by its object in the menu scene.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace orv {

class TypeRegistry;

class QuickGuideButton : public Component {
 public:
  Ref<GameObject> guidePanelA;  // the guide for control layout 0
  Ref<GameObject> guidePanelB;  // the guide for control layout 1
  Ref<GameObject> startPanel;   // hidden while the guide shows

  // The back key closes the guide while it shows.
  void Update() override;

  void ShowGuidePanel();
  void CloseGuidePanel();
  bool isShowing() const;
};

void RegisterQuickGuide(TypeRegistry& registry);

}  // namespace orv
