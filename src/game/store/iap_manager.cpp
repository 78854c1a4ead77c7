/*
 * Connects the store to the player record through static handlers, so a payout needs an engine but
 * no live component. InitializePurchasing hands the store the products and a Listener;
 * OnInitialized then keeps weak references to the controller and extensions, which the buying,
 * pricing and restoring methods must lock before use. Purchases come back through ProcessPurchase,
 * which looks up the pack, consults the ledger of paid transactions, adds the amount, saves and
 * flushes the record, and only then records the transaction. Its return value tells the store
 * whether to finish the purchase (Complete) or keep it for another delivery (Pending).
 */
#include "game/store/iap_manager.h"

#include "game/data/player_data.h"
#include "game/flow/game_over_manager.h"
#include "game/store/paid_purchases.h"
#include "game/store/shop_manager.h"
#include "game/store/store_screens.h"
#include "platform/scene/engine.h"
#include "platform/scene/type_registry.h"
#include "platform/services/store_system.h"
#include "platform/storage/storage_service.h"

namespace orv {

namespace {

// The store's listener. It holds the engine, not the component: the handlers are class-wide, so a
// purchase is paid out even when the IAPManager that started it is gone with its scene.
class Listener : public StoreListener {
 public:
  explicit Listener(Engine& engine) : engine_(engine) {}
  void OnInitialized(std::shared_ptr<StoreController> c, std::shared_ptr<StoreExtensions> e) override {
    IAPManager::OnInitialized(engine_, std::move(c), std::move(e));
  }
  void OnInitializeFailed(InitializationFailureReason reason) override { IAPManager::OnInitializeFailed(engine_, reason); }
  PurchaseProcessingResult ProcessPurchase(const Product& p) override { return IAPManager::ProcessPurchase(engine_, p); }
  void OnPurchaseFailed(const Product& p, PurchaseFailureReason reason) override {
    IAPManager::OnPurchaseFailed(engine_, p, reason);
  }

 private:
  // A plain reference, so the listener must not be called after the engine is gone.
  Engine& engine_;
};

struct Pack {
  // Refers to one of IAPManager's static id strings instead of copying it, so that string must
  // outlive the table.
  const std::string& id;
  int amount;
  bool isShield;
  const char* line;
};

const Pack* FindPack(const std::string& id) {
  // Built on the first call and kept, so the returned pointer stays valid after the function
  // returns.
  static const Pack packs[] = {
      {IAPManager::productID_8barrier, 8, true, "Shield 8 success"},
      {IAPManager::productID_30barrier, 30, true, "Shield 30 success"},
      {IAPManager::productID_99barrier, 99, true, "Shield 99 success"},
      {IAPManager::productID_8heart, 8, false, "Heart 8 success"},
      {IAPManager::productID_30heart, 30, false, "Heart 30 success"},
      {IAPManager::productID_99heart, 99, false, "Heart 99 success"},
  };
  for (const Pack& p : packs)
    if (p.id == id) return &p;  // ordinal: exact and case-sensitive
  return nullptr;
}

}  // namespace

void IAPManager::Awake() { Instance.Reset(this); }

void IAPManager::Start() {
  // The controller is class-wide, so a second component that finds it alive does not initialise
  // again. After a failed attempt it is still expired, and the next component's Start tries once
  // more.
  if (m_StoreController.expired()) InitializePurchasing();
}

bool IAPManager::IsInitialized() { return !m_StoreController.expired() && !m_StoreExtensionProvider.expired(); }

void IAPManager::InitializePurchasing() {
  if (IsInitialized()) return;
  StoreService* store = FindStoreService(engine());
  if (!store) {
    log().Warning("IAPManager: this run has no store; nothing can be bought");
    return;
  }
  std::vector<ProductDefinition> products;
  // This list and FindPack's table must name the same ids: a product offered here but absent there
  // would be bought and completed without a payout.
  for (const std::string* id : {&productID_8barrier, &productID_30barrier, &productID_99barrier, &productID_8heart,
                                &productID_30heart, &productID_99heart})
    products.push_back({*id, ProductType::Consumable});
  store->Initialize(std::make_shared<Listener>(engine()), std::move(products));
}

void IAPManager::OnInitialized(Engine& engine, std::shared_ptr<StoreController> controller,
                               std::shared_ptr<StoreExtensions> extensions) {
  engine.log().Info("OnInitialized: PASS");
  m_StoreController = controller;
  m_StoreExtensionProvider = extensions;
}

void IAPManager::OnInitializeFailed(Engine& engine, InitializationFailureReason reason) {
  engine.log().Info(std::string("OnInitializeFailed InitializationFailureReason:") + ToString(reason));
}

void IAPManager::BuyProductID(const std::string& productId) {
  // Locking gives a shared handle that keeps the controller alive through the purchase call, even
  // if the store lets go of it meanwhile.
  auto controller = m_StoreController.lock();
  if (!controller || !IsInitialized()) {
    log().Info("BuyProductID FAIL. Not initialized.");
    return;
  }
  const Product* product = controller->WithID(productId);
  if (!product || !product->availableToPurchase) {
    log().Info("BuyProductID: FAIL. Not purchasing product, either is not found or is not available for purchase");
    return;
  }
  log().Info("Purchasing product asychronously: '" + product->id + "'");
  controller->InitiatePurchase(*product);
}

std::optional<std::string> IAPManager::GetPriceText(const std::string& productId) const {
  auto controller = m_StoreController.lock();
  if (!controller) return std::nullopt;
  const Product* product = controller->WithID(productId);
  if (!product) return std::nullopt;
  return product->localizedPriceString;
}

void IAPManager::RestorePurchases() {
  auto extensions = m_StoreExtensionProvider.lock();
  if (!IsInitialized() || !extensions) {
    log().Info("RestorePurchases FAIL. Not initialized.");
    return;
  }
  if (!extensions->CanRestoreTransactions()) {
    log().Info("RestorePurchases FAIL. Not supported on this platform. Current = " + extensions->platformName());
    return;
  }
  log().Info("RestorePurchases started ...");
  // The callback captures the engine, not this component, because the answer may arrive after the
  // component's scene is gone.
  Engine* e = &engine();
  extensions->RestoreTransactions([e](bool success) {
    e->log().Info(std::string("RestorePurchases continuing: ") + (success ? "True" : "False") +
                  ". If no further messages, no purchases available to restore.");
  });
}

PurchaseProcessingResult IAPManager::ProcessPurchase(Engine& engine, const Product& purchased) {
  const Pack* pack = FindPack(purchased.id);
  if (!pack) {
    engine.log().Info("ProcessPurchase: FAIL. Unrecognized product: '" + purchased.id + "'");
    // Complete rather than Pending, since delivering the purchase again would not make an unknown
    // id payable.
    return PurchaseProcessingResult::Complete;
  }
  PlayerData* record = PlayerData::Instance.get();
  if (!record) {
    // Answering complete now would lose what the player paid for: the store keeps it and delivers it
    // again at the next start, when the record is there.
    engine.log().Warning("IAPManager: no player record yet; \"" + purchased.id + "\" stays with the store");
    return PurchaseProcessingResult::Pending;
  }
  // A store may deliver one transaction again (after a crash, a restore, twice in one start): each pays
  // once. Where the ledger cannot be read, paying could be paying twice: the store keeps the purchase.
  auto* storage = engine.GetSystem<StorageService>();
  const std::string& transaction = purchased.transactionId;
  // Without storage or a recordable transaction id, both the ledger check and the later Add are
  // skipped.
  const bool isTracked = storage && PaidPurchases::IsRecordable(transaction);
  if (isTracked) {
    auto paid = PaidPurchases::Contains(storage->files(), transaction);
    if (!paid) {
      engine.log().Error("IAPManager: " + paid.error() + "; \"" + purchased.id + "\" stays with the store");
      return PurchaseProcessingResult::Pending;
    }
    if (paid.value()) {
      engine.log().Info("ProcessPurchase: transaction '" + transaction + "' was already paid");
      return PurchaseProcessingResult::Complete;
    }
  }
  engine.log().Info(pack->line);
  // A reference into the record, so the addition and the rollback below both change the very field
  // that SaveData stores.
  int& count = pack->isShield ? record->barrier : record->heart;
  // Kept for the rollback: with 5 hearts, heart_30 makes count 35 while this stays 5, the value
  // put back if saving fails.
  const int before = count;
  count = SaturatingAdd(count, pack->amount);
  Status saved = record->SaveData();
  // A pack is complete only once the record holding it is on disk, background writes included.
  if (saved && storage) saved = storage->files().Flush();
  if (!saved) {
    // Completing now would hand the player a pack the next start does not have: the store delivers
    // it again instead, once the record can be saved.
    count = before;
    engine.log().Warning("IAPManager: the record could not be saved; \"" + purchased.id +
                         "\" stays with the store and arrives again");
    return PurchaseProcessingResult::Pending;
  }
  // Recorded only after the record is saved: in the opposite order, a stop between the two steps
  // would mark a purchase as paid that the player never received. A failed Add only warns, because
  // the pack is already saved and answering Pending would invite a second payout.
  if (isTracked)
    if (auto added = PaidPurchases::Add(storage->files(), transaction); !added)
      engine.log().Warning("IAPManager: transaction '" + transaction + "' paid but not recorded: " + added.error());
  // The text is refreshed only when this engine has a ShopManager, and then through the class-wide
  // Instance.
  if (engine.FindObjectOfType<ShopManager>())
    if (ShopManager* shop = ShopManager::Instance.get()) shop->UpdateText();
  if (pack->isShield) {
    RefreshShieldButton(engine);
  } else if (GameOverManager* overlay = GameOverManager::Instance.get()) {
    overlay->UpdateHeartText();
  }
  return PurchaseProcessingResult::Complete;
}

// Only logs: packs are added nowhere but in ProcessPurchase, so a failed purchase leaves no count
// to undo.
void IAPManager::OnPurchaseFailed(Engine& engine, const Product& product, PurchaseFailureReason reason) {
  engine.log().Info("OnPurchaseFailed: FAIL. Product: '" + product.storeSpecificId +
                    "', PurchaseFailureReason: " + ToString(reason));
}

void RegisterIAPManager(TypeRegistry& r) {
  r.Register<IAPManager>("IAPManager")
      .StateFn("isInitialized", [](const IAPManager&) { return IAPManager::IsInitialized(); })
      .Operation("Buy8Shield", &IAPManager::Buy8Shield)
      .Operation("Buy30Shield", &IAPManager::Buy30Shield)
      .Operation("Buy99Shield", &IAPManager::Buy99Shield)
      .Operation("Buy8Heart", &IAPManager::Buy8Heart)
      .Operation("Buy30Heart", &IAPManager::Buy30Heart)
      .Operation("Buy99Heart", &IAPManager::Buy99Heart)
      .Operation("BuyProductID", &IAPManager::BuyProductID)
      .Operation("InitializePurchasing", &IAPManager::InitializePurchasing)
      .Operation("RestorePurchases", &IAPManager::RestorePurchases);
}

}  // namespace orv
