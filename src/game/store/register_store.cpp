/*
 * Makes the store's component types known to the scene system by calling each one's own register
 * function, so a new store component needs its call added here.
 */
#include "game/store/register_store.h"

#include "game/store/admob_manager.h"
#include "game/store/iap_manager.h"
#include "game/store/out_of_heart.h"
#include "game/store/out_of_shield.h"
#include "game/store/shop_item.h"
#include "game/store/shop_manager.h"
#include "platform/scene/type_registry.h"

namespace orv {

void RegisterStore(TypeRegistry& registry) {
  RegisterAdmobManager(registry);
  RegisterIAPManager(registry);
  RegisterOutOfShield(registry);
  RegisterOutOfHeart(registry);
  RegisterShopManager(registry);
  RegisterShopItem(registry);
}

}  // namespace orv
