// StoreSystem: the engine system that holds the in-app purchase store (ServiceSystem). Game code reaches
// the store with FindStoreService(engine). Added by RegisterServices.
#pragma once

#include <memory>
#include <string_view>

#include "platform/core/result.h"
#include "platform/services/local_store_service.h"
#include "platform/services/service_system.h"

namespace orv {

class Engine;

using StoreSystem = ServiceSystem<StoreService, LocalStoreService>;

// Adds the system holding `service`, whose initialisations and purchases fail while the engine's device
// service reports no network.
StoreSystem& AddLocalStoreService(Engine& engine, std::unique_ptr<LocalStoreService> service);

// The engine's store, or null when the run has none (it needs a data folder; game code then does nothing).
StoreService* FindStoreService(Engine& engine);

// `service store <setting> [value]` of a scenario and --service "store ...":
//   init ok|fail|<reason>    whether initialisations succeed; fail is PurchasingUnavailable, or name
//                            the reason: PurchasingUnavailable, NoProductsAvailable, AppNotKnown
//   delay N                  frames an initialisation or a purchase takes, 0 to 3600
//   slow                     the same as delay 600
//   purchase ok|pending|fail|<reason>   how the next purchases end: paid, awaiting approval until the
//                            next start, or failed (fail is UserCancelled, or name the reason:
//                            PurchasingUnavailable, ExistingPurchasePending, ProductUnavailable,
//                            SignatureInvalid, UserCancelled, PaymentDeclined, DuplicateTransaction, Unknown)
//   locale L                 the locale of the price texts from the next initialisation on ("de-DE")
//   platform NAME            the platform the store reports ("iOS" lets purchases be restored)
// Fails, changing nothing, on an unknown setting or a bad value, with a message saying which, and when
// the store is not the local one.
Status ConfigureStore(StoreSystem& system, std::string_view setting, std::string_view value = {});

}  // namespace orv
