// StoreService: what the game asks of an in-app purchase store — initialise with the products it
// sells and a listener, then, through the controller the listener receives, look products up, read
// their localised prices and start purchases. Every answer reaches the listener on the game thread
// between frames. A purchase the listener does not answer as complete stays with the store and is
// delivered again after the next initialisation, as real stores do. Held by StoreSystem.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace orv {

enum class ProductType { Consumable, NonConsumable, Subscription };

struct ProductDefinition {
  std::string id;
  ProductType type = ProductType::Consumable;
};

struct Product {
  std::string id;               // the game's id ("shield_8")
  std::string storeSpecificId;  // the store's own id for it
  ProductType type = ProductType::Consumable;
  bool availableToPurchase = false;
  std::string localizedTitle;
  std::string localizedPriceString;  // "$0.99", in the player's locale
  std::string transactionId;         // set on a product delivered by a purchase
};

enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };
enum class PurchaseFailureReason {
  PurchasingUnavailable,
  ExistingPurchasePending,
  ProductUnavailable,
  SignatureInvalid,
  UserCancelled,
  PaymentDeclined,
  DuplicateTransaction,
  Unknown,
};
const char* ToString(InitializationFailureReason reason);
const char* ToString(PurchaseFailureReason reason);

// How the listener answers a delivered purchase: Complete (delivered and consumed; the store forgets
// it) or Pending (not yet; the store delivers it again after the next initialisation, or the game
// confirms it later with ConfirmPendingPurchase).
enum class PurchaseProcessingResult { Complete, Pending };

class StoreController {
 public:
  virtual ~StoreController() = default;
  // The products the store knows among those asked for, in the order asked.
  virtual const std::vector<Product>& products() const = 0;
  // Null when the id is not among them.
  virtual const Product* WithID(std::string_view id) const = 0;
  // The answer arrives later: ProcessPurchase on success, OnPurchaseFailed otherwise.
  virtual void InitiatePurchase(const Product& product) = 0;
  // Completes a purchase the listener answered as Pending (by its transactionId).
  virtual void ConfirmPendingPurchase(const Product& product) = 0;
};

class StoreExtensions {
 public:
  virtual ~StoreExtensions() = default;
  // "iOS", "macOS", "Android", "Linux", "Windows": restoring is an Apple store's feature.
  virtual std::string platformName() const = 0;
  virtual bool CanRestoreTransactions() const = 0;
  // Asks the store to deliver again what the player bought on other devices; `done` gets success.
  virtual void RestoreTransactions(std::function<void(bool success)> done) = 0;
};

class StoreListener {
 public:
  virtual ~StoreListener() = default;
  // The controller and extensions stay valid while the service lives.
  virtual void OnInitialized(std::shared_ptr<StoreController> controller, std::shared_ptr<StoreExtensions> extensions) = 0;
  virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
  virtual PurchaseProcessingResult ProcessPurchase(const Product& purchased) = 0;
  virtual void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) = 0;
};

class StoreService {
 public:
  virtual ~StoreService() = default;

  // Delivers the answers that are due, on the game's thread between frames; the service's engine system
  // calls it at the end of every frame, and no callback of the service runs at any other time.
  virtual void DeliverDue() = 0;
  // Starts initialisation; the service keeps the listener. Once initialised, a second call changes
  // nothing; after a failure it tries again.
  virtual void Initialize(std::shared_ptr<StoreListener> listener, std::vector<ProductDefinition> products) = 0;
  virtual bool IsInitialized() const = 0;
};

}  // namespace orv
