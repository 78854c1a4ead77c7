// IAPManager: the game's adapter to the in-app purchase store. It initialises the store once per
// process with the six consumable packs, starts purchases, and pays out every purchase the store
// reports, wherever the player is when it arrives (also after the shop closed, and at start-up for a
// purchase an earlier run left unanswered): it adds the pack, saves the record, and refreshes
// whichever of the shop, the shield button and the game-over heart count is on screen. All of its
// data is class-wide, and the store's notifications reach class-wide handlers, so they still run when
// the component that asked is gone. One sits on "StoreServices" in the start scene and one in the
// shop (which retries a failed initialisation); the last created is `Instance`.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/scene/component.h"
#include "platform/services/store_service.h"

namespace orv {

class Engine;
class TypeRegistry;

class IAPManager : public Component {
 public:
  static inline Ref<IAPManager> Instance;
  // Present once initialisation succeeded; they expire with the store (the engine) that made them.
  static inline std::weak_ptr<StoreController> m_StoreController;
  static inline std::weak_ptr<StoreExtensions> m_StoreExtensionProvider;

  static inline const std::string productID_8barrier = "shield_8";
  static inline const std::string productID_30barrier = "shield_30";
  static inline const std::string productID_99barrier = "shield_99";
  static inline const std::string productID_8heart = "heart_8";
  static inline const std::string productID_30heart = "heart_30";
  static inline const std::string productID_99heart = "heart_99";

  void Awake() override;
  void Start() override;

  void InitializePurchasing();
  static bool IsInitialized();

  void Buy8Shield() { BuyProductID(productID_8barrier); }
  void Buy30Shield() { BuyProductID(productID_30barrier); }
  void Buy99Shield() { BuyProductID(productID_99barrier); }
  void Buy8Heart() { BuyProductID(productID_8heart); }
  void Buy30Heart() { BuyProductID(productID_30heart); }
  void Buy99Heart() { BuyProductID(productID_99heart); }
  void BuyProductID(const std::string& productId);
  // The product's localised price text; none when the store is not initialised or does not list it.
  std::optional<std::string> GetPriceText(const std::string& productId) const;
  void RestorePurchases();

  // The store's notifications; `engine` is the one whose store sent them.
  static void OnInitialized(Engine& engine, std::shared_ptr<StoreController> controller,
                            std::shared_ptr<StoreExtensions> extensions);
  static void OnInitializeFailed(Engine& engine, InitializationFailureReason reason);
  static PurchaseProcessingResult ProcessPurchase(Engine& engine, const Product& purchased);
  static void OnPurchaseFailed(Engine& engine, const Product& product, PurchaseFailureReason reason);
};

void RegisterIAPManager(TypeRegistry& registry);

}  // namespace orv
