#include "platform/services/store_catalogue.h"

#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

namespace orv {

namespace {
using Json = nlohmann::json;

std::string Text(const Json& e, const char* key, std::string& out, bool required = true) {
  const auto it = e.find(key);
  if (it == e.end()) return required ? std::string(key) + ": missing" : std::string();
  if (!it->is_string() || it->get<std::string>().empty()) return std::string(key) + ": expected a non-empty text";
  out = it->get<std::string>();
  return {};
}

std::string ReadProduct(const Json& e, const std::string& locale, StoreProductDef& p) {
  if (!e.is_object()) return "expected an object";
  static const std::set<std::string> keys = {"id", "storeSpecificId", "type", "available", "title", "prices"};
  for (const auto& [key, value] : e.items())
    if (!keys.count(key)) return "unknown key \"" + key + "\"";
  if (auto error = Text(e, "id", p.id); !error.empty()) return error;
  const std::string named = "\"" + p.id + "\" ";
  p.storeSpecificId = p.id;
  if (auto error = Text(e, "storeSpecificId", p.storeSpecificId, false); !error.empty()) return named + error;
  if (auto error = Text(e, "title", p.title); !error.empty()) return named + error;
  std::string type = "consumable";
  if (auto error = Text(e, "type", type, false); !error.empty()) return named + error;
  if (type == "consumable")
    p.type = ProductType::Consumable;
  else if (type == "nonConsumable")
    p.type = ProductType::NonConsumable;
  else if (type == "subscription")
    p.type = ProductType::Subscription;
  else
    return named + "type: expected consumable, nonConsumable or subscription";
  if (const auto a = e.find("available"); a != e.end()) {
    if (!a->is_boolean()) return named + "available: expected true or false";
    p.available = a->get<bool>();
  }
  const auto prices = e.find("prices");
  if (prices == e.end() || !prices->is_object()) return named + "prices: expected an object of locale: price text";
  for (const auto& [where, price] : prices->items()) {
    if (!price.is_string() || price.get<std::string>().empty())
      return named + "prices." + where + ": expected a non-empty text";
    p.prices[where] = price.get<std::string>();
  }
  if (!p.prices.count(locale)) return named + "prices: no price for the store's locale \"" + locale + "\"";
  return {};
}
}  // namespace

const StoreProductDef* StoreCatalogue::Find(std::string_view id) const {
  for (const auto& p : products)
    if (p.id == id) return &p;
  return nullptr;
}

std::string StoreCatalogue::PriceText(const StoreProductDef& product, std::string_view wanted) const {
  if (auto it = product.prices.find(wanted); it != product.prices.end()) return it->second;
  if (auto it = product.prices.find(locale); it != product.prices.end()) return it->second;
  return {};
}

Result<StoreCatalogue> StoreCatalogue::Parse(std::string_view text, const std::string& sourceName) {
  using R = Result<StoreCatalogue>;
  const Json root = Json::parse(text, nullptr, false);
  if (root.is_discarded()) return R::Fail(sourceName + ": not valid JSON");
  if (!root.is_object()) return R::Fail(sourceName + ": expected an object");
  for (const auto& [key, value] : root.items())
    if (key != "locale" && key != "products") return R::Fail(sourceName + ": unknown key \"" + key + "\"");
  StoreCatalogue out;
  if (auto error = Text(root, "locale", out.locale); !error.empty()) return R::Fail(sourceName + ": " + error);
  const auto list = root.find("products");
  if (list == root.end() || !list->is_array()) return R::Fail(sourceName + ": products: expected a list");
  std::set<std::string> seen;
  for (size_t i = 0; i < list->size(); ++i) {
    StoreProductDef p;
    const std::string where = sourceName + ": products[" + std::to_string(i) + "] ";
    if (auto error = ReadProduct((*list)[i], out.locale, p); !error.empty()) return R::Fail(where + error);
    if (!seen.insert(p.id).second) return R::Fail(where + "\"" + p.id + "\": listed twice");
    out.products.push_back(std::move(p));
  }
  return R::Ok(std::move(out));
}

Result<StoreCatalogue> StoreCatalogue::Load(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return Result<StoreCatalogue>::Fail(file.string() + ": cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  return Parse(text.str(), file.string());
}

}  // namespace orv
