// ServiceSystem: the engine system that holds one outside service (the games service, rewarded video,
// the store) by its interface and delivers the service's answers at the end of every frame. Game code
// reaches the service through service() and never needs to know which kind it is; scenarios, the
// command line and tests change the local stand-in's behaviour through local(), which is null for any
// other kind. Added by the service's own Add function; owned by the Engine.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/core/number_text.h"
#include "platform/core/result.h"
#include "platform/scene/engine_system.h"
#include "platform/services/open_screens.h"

namespace orv {

template <class Service, class Local>
class ServiceSystem : public EngineSystem {
 public:
  // `beforeUpdate` runs in step 4, before Update (the service's screens take the controls there).
  explicit ServiceSystem(std::unique_ptr<Service> service, std::function<void()> beforeUpdate = {})
      : service_(std::move(service)), beforeUpdate_(std::move(beforeUpdate)) {}

  Service& service() { return *service_; }
  Local* local() { return dynamic_cast<Local*>(service_.get()); }

  void OnBeforeUpdate() override {
    if (beforeUpdate_) beforeUpdate_();
  }
  void OnEndOfFrame() override { service_->DeliverDue(); }

  // The service's own screens that are open (service_screen.h: each adds itself when it wakes).
  OpenScreens<Component> screens;

 private:
  std::unique_ptr<Service> service_;
  std::function<void()> beforeUpdate_;
};

// `service <kind> delay N` of the local stand-ins: `frames` becomes N, a whole number from 0 to `most`;
// otherwise it stays and the error names `what` (the setting as written).
inline Status SetDelayFrames(std::string_view what, std::string_view value, int most, int& frames) {
  int n = -1;
  if (!ParseWhole(value, n) || n < 0 || n > most)
    return Status::Fail(std::string(what) + ": expected a number of frames from 0 to " + std::to_string(most));
  frames = n;
  return Status::Ok();
}

}  // namespace orv
