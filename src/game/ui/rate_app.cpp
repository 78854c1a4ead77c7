/*
 * Opens the store link on a button press and runs a countdown that hides the thanks notice again.
 */
#include "game/ui/rate_app.h"

#include "platform/core/time.h"
#include "platform/scene/engine.h"
#include "platform/services/device_service.h"
#include "platform/storage/storage_service.h"

namespace orv {

void RateApp::Update() {
  // Zero or below means no countdown is running, so the notice is left alone.
  if (thanksLeft_ <= 0) return;
  thanksLeft_ -= time().unscaledDeltaTime;
  // Reached once per countdown: 2.5 seconds at 0.5 a frame hides it on the fifth frame.
  if (thanksLeft_ <= 0 && thanks) thanks->SetActive(false);
}

void RateApp::RateAppButton() {
  std::string link = ANDROID_RATE_URL;
  if (link.empty()) {
    auto* storage = engine().GetSystem<StorageService>();
    auto stored = storage ? storage->buildSettings().GetString("storeLink") : Result<std::string>::Fail("no build settings");
    if (!stored.ok()) {
      log().Error("RateApp: no store link: " + stored.error());
      return;
    }
    link = stored.value();
  }
  DeviceService* device = FindDeviceService(engine());
  // Without a device service nothing opens, so no thanks are shown either.
  if (!device) return;
  device->OpenUrl(link);
  // a second press while it shows starts its time again
  if (thanks) {
    thanks->SetActive(true);
    thanksLeft_ = thanksSeconds;
  }
}

}  // namespace orv
