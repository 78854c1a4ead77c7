// GamesCatalogue: the achievements and leaderboards a games service knows, with the names its screens
// show and, for incremental achievements, their total steps. Read from assets/settings/games_service.json
// by RegisterServices; a plain value owned by the local games service.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/result.h"

namespace orv {

struct AchievementDef {
  std::string id;
  std::string name;
  int totalSteps = 0;  // 0: unlocked in one report; above 0: incremental, unlocked at this many steps
  bool isIncremental() const { return totalSteps > 0; }
};

struct LeaderboardDef {
  std::string id;
  std::string name;
};

struct GamesCatalogue {
  static constexpr const char* SettingsFile = "settings/games_service.json";

  std::vector<AchievementDef> achievements;  // in the order the screens list them
  std::vector<LeaderboardDef> leaderboards;

  const AchievementDef* FindAchievement(std::string_view id) const;
  const LeaderboardDef* FindLeaderboard(std::string_view id) const;

  // {"achievements": [{"id", "name", "totalSteps"?}], "leaderboards": [{"id", "name"}]}. Identifiers
  // are unique across both lists; unknown keys are errors. Errors name the file and the entry.
  static Result<GamesCatalogue> Parse(std::string_view text, const std::string& sourceName);
  static Result<GamesCatalogue> Load(const std::filesystem::path& file);
};

}  // namespace orv
