// StoreCatalogue: what the local store sells — each product's id, the store's own id, its kind,
// whether it can be bought, its title and its price text per locale — read from
// assets/settings/store.json by RegisterServices. The prices are the store's business, never the game's.
// A plain value owned by the local store service.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/result.h"
#include "platform/services/store_service.h"

namespace orv {

struct StoreProductDef {
  std::string id;
  std::string storeSpecificId;
  ProductType type = ProductType::Consumable;
  bool available = true;
  std::string title;
  std::map<std::string, std::string, std::less<>> prices;  // locale ("en-US") -> price text ("$0.99")
};

struct StoreCatalogue {
  static constexpr const char* SettingsFile = "settings/store.json";

  std::string locale;  // the player's locale unless the store is told another
  std::vector<StoreProductDef> products;

  const StoreProductDef* Find(std::string_view id) const;
  // The price text for `locale`, else for the catalogue's own locale.
  std::string PriceText(const StoreProductDef& product, std::string_view locale) const;

  // {"locale": "en-US", "products": [{"id", "storeSpecificId", "type": "consumable", "available"?,
  //  "title", "prices": {locale: text}}]}. Ids are unique; every product has a price for `locale`;
  // unknown keys are errors. Errors name the file and the entry.
  static Result<StoreCatalogue> Parse(std::string_view text, const std::string& sourceName);
  static Result<StoreCatalogue> Load(const std::filesystem::path& file);
};

}  // namespace orv
