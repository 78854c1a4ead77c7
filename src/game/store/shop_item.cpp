#include "game/store/shop_item.h"

#include "game/store/iap_manager.h"
#include "platform/scene/type_registry.h"
#include "platform/ui/graphic.h"

namespace orv {

void ShopItem::Start() {
  // Read once: a shop opened before the store was ready keeps its scene texts until it opens again.
  if (!priceText || !IAPManager::IsInitialized()) return;
  IAPManager* purchases = IAPManager::Instance.get();
  if (!purchases) return;
  priceText->SetText(purchases->GetPriceText(productID).value_or(""));
}

void RegisterShopItem(TypeRegistry& r) {
  r.Register<ShopItem>("ShopItem").Field("productID", &ShopItem::productID).Field("priceText", &ShopItem::priceText);
}

}  // namespace orv
