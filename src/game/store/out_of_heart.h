// OutOfHeart: the out-of-hearts dialog of the game-over overlay. The overlay shows its panel
// ("OutofHeartPanel", with the overlay's own online and offline parts) when the player asks to go on
// from the checkpoint with no heart left; this component serves the panel's buttons — a rewarded video
// for 5 hearts, the shop over the overlay, close — and the back key while the panel shows, and after a
// paid-out video shows the heart pop-up, refreshes the overlay's heart count and closes the panel.
// Sits on the "GameOverManager" object after GameOverManager; owned by the overlay scene.
#pragma once

#include <string>

#include "platform/scene/component.h"

namespace orv {

class TypeRegistry;

inline constexpr const char* kOutOfHeartPanelName = "OutofHeartPanel";

class OutOfHeart : public Component {
 public:
  Ref<GameObject> outOfHeart;  // the panel, named "OutofHeartPanel"
  std::string ads;             // "Heart" while a heart reward waits to be shown

  void Start() override;
  void Update() override;

  void WatchAds();
  void OpenShop();
  void ClosePanel();
  void GetHeartAds();
};

void RegisterOutOfHeart(TypeRegistry& registry);

}  // namespace orv
