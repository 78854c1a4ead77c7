/*
 * Puts the local store into the engine, finds it again, and turns text settings into changes of
 * its behaviour. ConfigureStore writes straight into the settings object of the held service, and
 * each branch checks its value before writing, so a rejected one leaves the settings as they were.
 * The reason parsers compare names with ToString, so its spellings are the ones accepted.
 */
#include "platform/services/store_system.h"

#include <string>

#include "platform/core/number_text.h"
#include "platform/scene/engine.h"
#include "platform/services/device_service.h"

namespace orv {

StoreSystem& AddLocalStoreService(Engine& engine, std::unique_ptr<LocalStoreService> service) {
  // Set before the service is moved away below. The lambda holds the engine by reference and asks
  // it on each call, so the engine must outlive the service's use of it.
  service->SetReachability([&engine] { return IsNetworkReachable(engine); });
  return engine.AddSystem(std::make_unique<StoreSystem>(std::move(service)));
}

StoreService* FindStoreService(Engine& engine) {
  auto* system = engine.GetSystem<StoreSystem>();
  return system ? &system->service() : nullptr;
}

namespace {

bool InitReason(std::string_view name, InitializationFailureReason& out) {
  for (auto r : {InitializationFailureReason::PurchasingUnavailable, InitializationFailureReason::NoProductsAvailable,
                 InitializationFailureReason::AppNotKnown})
    if (name == ToString(r)) {
      out = r;
      return true;
    }
  return false;
}

bool PurchaseReason(std::string_view name, PurchaseFailureReason& out) {
  // Relies on the enumerators running on from 0 with Unknown last; a reason placed after Unknown
  // would not be found.
  for (int i = 0; i <= static_cast<int>(PurchaseFailureReason::Unknown); ++i) {
    const auto r = static_cast<PurchaseFailureReason>(i);
    if (name == ToString(r)) {
      out = r;
      return true;
    }
  }
  return false;
}

}  // namespace

Status ConfigureStore(StoreSystem& system, std::string_view setting, std::string_view value) {
  LocalStoreService* local = system.local();
  if (!local) return Status::Fail("service store: the store is not the local one");
  LocalStoreSettings& s = local->settings();
  const std::string what = "service store " + std::string(setting);
  if (setting == "init") {
    // Used for a plain "fail", where InitReason is not called; a named reason overwrites it.
    InitializationFailureReason reason = InitializationFailureReason::PurchasingUnavailable;
    if (value == "ok") {
      s.initFailure.reset();
    } else if (value == "fail" || InitReason(value, reason)) {
      s.initFailure = reason;
    } else {
      return Status::Fail(what + ": expected ok, fail or a reason (PurchasingUnavailable, NoProductsAvailable, AppNotKnown)");
    }
    return Status::Ok();
  }
  if (setting == "slow" && value.empty()) {
    s.delayFrames = 600;
    return Status::Ok();
  }
  if (setting == "delay") return SetDelayFrames(what, value, 3600, s.delayFrames);
  if (setting == "purchase") {
    // A plain "fail" keeps UserCancelled, while "PaymentDeclined" makes PurchaseReason overwrite
    // it before it is stored in s.failure.
    PurchaseFailureReason reason = PurchaseFailureReason::UserCancelled;
    if (value == "ok") {
      s.purchase = LocalStoreSettings::Outcome::Succeed;
    } else if (value == "pending") {
      s.purchase = LocalStoreSettings::Outcome::Pending;
    } else if (value == "fail" || PurchaseReason(value, reason)) {
      s.purchase = LocalStoreSettings::Outcome::Fail;
      s.failure = reason;
    } else {
      return Status::Fail(what + ": expected ok, pending, fail or a failure reason (UserCancelled, PaymentDeclined, ...)");
    }
    return Status::Ok();
  }
  if (setting == "locale" || setting == "platform") {
    // Just the length is checked, 1 to 32 bytes; the name is not compared with a list.
    if (value.empty() || value.size() > 32) return Status::Fail(what + ": expected a name");
    (setting == "locale" ? s.locale : s.platform) = std::string(value);
    return Status::Ok();
  }
  return Status::Fail("service store: unknown setting \"" + std::string(setting) +
                      "\" (init, delay, slow, purchase, locale, platform)");
}

}  // namespace orv
