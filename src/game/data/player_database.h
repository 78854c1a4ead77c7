// PlayerDatabase: the snapshot of the player record that the save file and the cloud copy hold, with its
// binding text form {"barrier":0,"heart":0,"worldsData":[]} (keys in this order, no white space).
// A plain value; whoever builds one owns it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/world_data.h"
#include "platform/core/result.h"

namespace orv {

class PlayerData;

struct PlayerDatabase {
  int barrier = 0;
  int heart = 0;
  std::optional<std::vector<WorldData>> worldsData;  // absent is written as []

  // No shields, no hearts, no list.
  static PlayerDatabase Empty() { return {}; }
  static PlayerDatabase FromCounts(int barrier, int heart);
  // The two counts and a new list holding copies of the record's entries.
  static PlayerDatabase FromPlayerData(const PlayerData& record);

  // The exact text form. Strings escape '"', '\' and control characters; other bytes stand as they are.
  std::string ToJson() const;
  // Reads what ToJson writes and, tolerantly, white space between tokens and keys in another order.
  // Anything else fails: a missing, repeated or unknown key, a value of another kind, a number that is
  // not a 32-bit integer, trailing text. The message says where, never quotes the text.
  static Result<PlayerDatabase> FromJson(std::string_view text);

  bool operator==(const PlayerDatabase&) const = default;
};

// The JSON string form of `text` with its quotes, as the snapshot writes it.
std::string QuoteJsonString(std::string_view text);

}  // namespace orv
