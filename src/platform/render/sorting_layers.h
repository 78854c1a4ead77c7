// The named sorting layers, back to front, from assets/settings/render.json
// ({"sortingLayers": ["Background", "Default", "Foreground", "UI"]}). Draw items hold the index.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/result.h"

namespace orv {

class SortingLayers {
 public:
  // Background, Default, Foreground, UI: what the game ships with when no file overrides it.
  SortingLayers();
  static Result<SortingLayers> Load(const std::string& path);
  static Result<SortingLayers> Parse(std::string_view text, const std::string& path);

  const std::vector<std::string>& Names() const { return names_; }
  // Back-to-front index of a layer; nothing for an unknown name (the caller reports it with its place).
  std::optional<int> IndexOf(std::string_view name) const;
  int DefaultIndex() const { return *IndexOf("Default"); }

 private:
  std::vector<std::string> names_;
};

}  // namespace orv
