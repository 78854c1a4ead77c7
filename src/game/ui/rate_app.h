// The main menu's rate button: opens the game's store page on the device, and says so for a moment
// (`thanks`, shown for `thanksSeconds` real seconds), since the page may open behind the game or not
// at all on a machine without a store.
#pragma once

#include <string>

#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace orv {

class RateApp : public Component {
 public:
  // The store page; empty means the build's "storeLink".
  std::string ANDROID_RATE_URL;
  Ref<GameObject> thanks;     // hidden in the scene; empty: no feedback
  float thanksSeconds = 2.5f;

  void Update() override;
  void RateAppButton();

 private:
  float thanksLeft_ = 0;
};

}  // namespace orv
