// GPGSIds: the achievement and leaderboard identifiers of the games service, by the names the game
// uses. The values are the identifiers listed in assets/settings/games_service.json, which the local
// service reads; a build for another service changes them here and in that file together.
#pragma once

namespace orv {

struct GPGSIds {
  static constexpr const char* achievement_forest = "achievement_forest";
  static constexpr const char* achievement_perfect_forest = "achievement_perfect_forest";
  static constexpr const char* achievement_city_of_rain = "achievement_city_of_rain";
  static constexpr const char* achievement_perfect_city_of_rain = "achievement_perfect_city_of_rain";
  static constexpr const char* achievement_graveyard = "achievement_graveyard";
  static constexpr const char* achievement_perfect_graveyard = "achievement_perfect_graveyard";
  static constexpr const char* achievement_library = "achievement_library";
  static constexpr const char* achievement_perfect_library = "achievement_perfect_library";
  static constexpr const char* achievement_factory = "achievement_factory";
  static constexpr const char* achievement_perfect_factory = "achievement_perfect_factory";
  static constexpr const char* achievement_jailbreak = "achievement_jailbreak";
  static constexpr const char* achievement_shadow_slayer = "achievement_shadow_slayer";
  static constexpr const char* achievement_shadow_slaughter = "achievement_shadow_slaughter";
  static constexpr const char* achievement_dont_give_up = "achievement_dont_give_up";
  static constexpr const char* achievement_dead_addict = "achievement_dead_addict";
  static constexpr const char* leaderboard_light_essences = "leaderboard_light_essences";

  // All sixteen, in the order above.
  static constexpr const char* All[] = {
      achievement_forest,        achievement_perfect_forest,   achievement_city_of_rain,
      achievement_perfect_city_of_rain, achievement_graveyard, achievement_perfect_graveyard,
      achievement_library,       achievement_perfect_library,  achievement_factory,
      achievement_perfect_factory, achievement_jailbreak,      achievement_shadow_slayer,
      achievement_shadow_slaughter, achievement_dont_give_up,  achievement_dead_addict,
      leaderboard_light_essences};
};

}  // namespace orv
