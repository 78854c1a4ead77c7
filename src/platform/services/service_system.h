// ServiceSystem: the engine system that holds one outside service (the games service, rewarded video,
// the store) by its interface and delivers the service's answers at the end of every frame. Game code
// reaches the service through service() and never needs to know which kind it is; scenarios, the
// command line and tests change the local stand-in's behaviour through local(), which is null for any
// other kind. Added by the service's own Add function; owned by the Engine.
#pragma once

#include <functional>
#include <memory>
#include <utility>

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

}  // namespace orv
