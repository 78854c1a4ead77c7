// What the menus ask of the rewarded-video adapter and the shop, which build on the menus. Each is
// implemented beside Component by the store's own component; the menus find the first active one and do
// nothing when the scenes have none.
#pragma once

namespace orv {

class RewardedAdHook {
 public:
  virtual ~RewardedAdHook() = default;
  // Shows the shared rewarded video for the daily reward's second helping ("Daily").
  virtual void ShowDailyAd() = 0;
};

class ShopHook {
 public:
  virtual ~ShopHook() = default;
  // Refreshes the shop's counters after a reward changed the record.
  virtual void UpdateText() = 0;
};

}  // namespace orv
