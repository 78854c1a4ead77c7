// PaidPurchases: the store transactions the game has already paid out, one id a line in
// "purchases/paid.txt" in the data folder, so a store that delivers a transaction again (after a
// crash, a restore, or twice in one start) pays nothing the second time. Class-wide; no state.
#pragma once

#include <string_view>

#include "platform/core/result.h"

namespace orv {

class FileStorage;

class PaidPurchases {
 public:
  static constexpr std::string_view FileName = "purchases/paid.txt";

  // Whether `transactionId` was paid; fails when the file is there but cannot be read (the caller
  // then pays nothing and leaves the purchase with the store).
  static Result<bool> Contains(FileStorage& files, std::string_view transactionId);
  // Adds `transactionId` (the file is rewritten whole, atomically).
  static Status Add(FileStorage& files, std::string_view transactionId);
  // Ids that fit on one line of the file: 1 to 200 printable ASCII characters, no spaces.
  static bool IsRecordable(std::string_view transactionId);
};

}  // namespace orv
