/*
 * Turns JSON text into a checked list of products and answers lookups on it. Load hands the file's
 * text to Parse, which checks the top level and has ReadProduct fill one entry at a time. One
 * JsonFields reader carries the error state through the whole parse, so the first entry at fault
 * ends it and no partly filled catalogue is returned.
 */
#include "platform/services/store_catalogue.h"

#include <fstream>
#include <set>
#include <sstream>

#include "platform/core/json_fields.h"

namespace orv {

namespace {
using Json = JsonFields::Json;

void ReadProduct(JsonFields& f, const Json& e, const std::string& path, const std::string& locale, StoreProductDef& p) {
  if (!f.ExpectObject(e, path, {"id", "storeSpecificId", "type", "available", "title", "prices"})) return;
  f.NonEmptyString(e, path, "id", p.id);
  // Set before the optional read, so an entry without a storeSpecificId keeps the id read above.
  p.storeSpecificId = p.id;
  f.NonEmptyString(e, path, "storeSpecificId", p.storeSpecificId, false);
  f.NonEmptyString(e, path, "title", p.title);
  std::string type = "consumable";
  f.NonEmptyString(e, path, "type", type, false);
  f.Bool(e, path, "available", p.available);
  if (!f.ok()) return;
  if (type == "consumable")
    p.type = ProductType::Consumable;
  else if (type == "nonConsumable")
    p.type = ProductType::NonConsumable;
  else if (type == "subscription")
    p.type = ProductType::Subscription;
  else
    return f.Fail(JsonFields::Join(path, "type"), "expected consumable, nonConsumable or subscription");
  const std::string prices = JsonFields::Join(path, "prices");
  const auto list = e.find("prices");
  if (list == e.end() || !list->is_object()) return f.Fail(prices, "expected an object of locale: price text");
  for (const auto& [where, price] : list->items()) {
    if (!price.is_string() || price.get<std::string>().empty())
      return f.Fail(JsonFields::Join(prices, where), "expected a non-empty text");
    p.prices[where] = price.get<std::string>();
  }
  // Checked against the catalogue's own locale so that the fallback in PriceText finds a text for
  // a product as parsed.
  if (!p.prices.count(locale)) f.Fail(prices, "no price for the store's locale \"" + locale + "\"");
}
}  // namespace

const StoreProductDef* StoreCatalogue::Find(std::string_view id) const {
  // The pointer leads into products, so adding or removing products can leave it dangling.
  for (const auto& p : products)
    if (p.id == id) return &p;
  return nullptr;
}

std::string StoreCatalogue::PriceText(const StoreProductDef& product, std::string_view wanted) const {
  // With a price for "en-US" only and "en-US" as the catalogue's locale, "de-DE" misses here and
  // the next lookup gives the "en-US" text. An empty answer means neither locale has a price.
  if (auto it = product.prices.find(wanted); it != product.prices.end()) return it->second;
  if (auto it = product.prices.find(locale); it != product.prices.end()) return it->second;
  return {};
}

Result<StoreCatalogue> StoreCatalogue::Parse(std::string_view text, const std::string& sourceName) {
  using R = Result<StoreCatalogue>;
  JsonFields f(sourceName);
  Json root;
  if (!f.ParseText(text, root) || !f.ExpectObject(root, "", {"locale", "products"})) return R::Fail(f.Error());
  StoreCatalogue out;
  f.NonEmptyString(root, "", "locale", out.locale);
  const auto list = root.find("products");
  if (f.ok() && (list == root.end() || !list->is_array())) f.Fail("products", "expected a list");
  if (!f.ok()) return R::Fail(f.Error());
  std::set<std::string> seen;
  for (size_t i = 0; i < list->size(); ++i) {
    StoreProductDef p;
    const std::string where = JsonFields::Index("products", i);
    ReadProduct(f, (*list)[i], where, out.locale, p);
    // The f.ok() test comes first because p.id may not be filled after a failed read; insert then
    // reports false in second for an id already seen.
    if (f.ok() && !seen.insert(p.id).second) f.Fail(JsonFields::Join(where, "id"), "\"" + p.id + "\" is listed twice");
    if (!f.ok()) return R::Fail(f.Error());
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
