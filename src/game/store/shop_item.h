// ShopItem: one pack's entry in the shop; when it starts it puts the store's localised price of its
// product on its label, once the store is initialised (otherwise the label keeps its scene text).
// Owned by the Shop scene.
#pragma once

#include <string>

#include "platform/scene/component.h"

namespace orv {

class Text;
class TypeRegistry;

class ShopItem : public Component {
 public:
  std::string productID;  // one of the six pack ids
  Ref<Text> priceText;    // may be empty

  void Start() override;
};

void RegisterShopItem(TypeRegistry& registry);

}  // namespace orv
