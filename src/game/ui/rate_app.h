// The main menu's rate button: opens the game's store page on the device.
#pragma once

#include <string>

#include "platform/scene/component.h"

namespace orv {

class RateApp : public Component {
 public:
  // The store page; empty means the build's "storeLink".
  std::string ANDROID_RATE_URL;

  void RateAppButton();
};

}  // namespace orv
