/*
 * Turns a JSON list of layer names into an ordered set and looks up a name's position in it.
 * Parsing stops at the first failed check, so a caller gets a complete list or an error.
 */
#include "platform/render/sorting_layers.h"

#include <algorithm>

#include "platform/core/json_fields.h"

namespace orv {

SortingLayers::SortingLayers() : names_{"Background", "Default", "Foreground", "UI"} {}

Result<SortingLayers> SortingLayers::Load(const std::string& path) {
  JsonFields r(path);
  nlohmann::json root;
  if (!r.ParseFile(root)) return Result<SortingLayers>::Fail(r.Error());
  // Serialised again so files and in-memory text pass the same checks.
  return Parse(root.dump(), path);
}

Result<SortingLayers> SortingLayers::Parse(std::string_view text, const std::string& path) {
  using R = Result<SortingLayers>;
  JsonFields r(path);
  nlohmann::json root;
  if (!r.ParseText(text, root)) return R::Fail(r.Error());
  auto it = root.find("sortingLayers");
  if (it == root.end()) return R::Fail(path + ": sortingLayers: missing");
  if (!it->is_array() || it->empty()) return R::Fail(path + ": sortingLayers: expected a non-empty list of names");
  SortingLayers layers;
  // The constructor already filled in the built-in names; left there, a listed "Default" would
  // fail as a duplicate.
  layers.names_.clear();
  for (size_t i = 0; i < it->size(); ++i) {
    const auto& v = (*it)[i];
    const std::string field = JsonFields::Index("sortingLayers", i);
    // The type test comes first because get_ref throws on a non-string.
    if (!v.is_string() || v.get_ref<const std::string&>().empty()) return R::Fail(path + ": " + field + ": expected a name");
    const std::string name = v.get<std::string>();
    if (std::find(layers.names_.begin(), layers.names_.end(), name) != layers.names_.end())
      return R::Fail(path + ": " + field + ": \"" + name + "\" is listed twice");
    layers.names_.push_back(name);
  }
  // DefaultIndex() dereferences this lookup unchecked. Only presence is tested, so "Default" at
  // index 0 passes.
  if (!layers.IndexOf("Default")) return R::Fail(path + ": sortingLayers: must include \"Default\"");
  return R::Ok(std::move(layers));
}

std::optional<int> SortingLayers::IndexOf(std::string_view name) const {
  for (size_t i = 0; i < names_.size(); ++i)
    if (names_[i] == name) return static_cast<int>(i);
  return std::nullopt;
}

}  // namespace orv
