// GamesServiceHook: what the player record asks of the games-service adapter (GooglePlayGameScript).
// The adapter implements this beside Component; the record finds it as the first active component of
// this type and does nothing when there is none, so the record works before the adapter exists.
#pragma once

namespace orv {

class GamesServiceHook {
 public:
  virtual ~GamesServiceHook() = default;
  // After every successful local save with `saving` true: open the cloud copy for writing. The adapter
  // decides whether anything happens (nobody signed in, cloud copy not yet read in this run).
  virtual void OpenSave(bool saving) = 0;
  // Reports `score` (the light-essence total) to the leaderboard `leaderboard_light_essences`.
  virtual void AddScoreToLeaderboard(long long score) = 0;
};

}  // namespace orv
