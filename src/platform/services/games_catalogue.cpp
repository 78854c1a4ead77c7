/*
 * Reads the achievements and leaderboards from JSON into plain lists and looks entries up by
 * identifier. Load reads the whole file and passes its text to Parse, using the path as the name
 * in errors. Parse stops at the first bad entry and returns its error, so a caller gets a complete
 * catalogue or none.
 */
#include "platform/services/games_catalogue.h"

#include <fstream>
#include <set>
#include <sstream>

#include "platform/core/json_fields.h"

namespace orv {

// The pointer refers into the achievements vector, so it stays valid only while that list is not
// changed.
const AchievementDef* GamesCatalogue::FindAchievement(std::string_view id) const {
  for (const auto& a : achievements)
    if (a.id == id) return &a;
  return nullptr;
}

const LeaderboardDef* GamesCatalogue::FindLeaderboard(std::string_view id) const {
  for (const auto& l : leaderboards)
    if (l.id == id) return &l;
  return nullptr;
}

Result<GamesCatalogue> GamesCatalogue::Parse(std::string_view text, const std::string& sourceName) {
  using R = Result<GamesCatalogue>;
  JsonFields f(sourceName);
  JsonFields::Json root;
  if (!f.ParseText(text, root) || !f.ExpectObject(root, "", {"achievements", "leaderboards"})) return R::Fail(f.Error());
  GamesCatalogue out;
  // Declared outside the loop over both lists, so an achievement and a leaderboard cannot share an
  // identifier either.
  std::set<std::string> seen;
  for (const char* list : {"achievements", "leaderboards"}) {
    const bool isAchievements = std::string_view(list) == "achievements";
    const auto it = root.find(list);
    if (it == root.end()) continue;
    if (!it->is_array()) {
      f.Fail(list, "expected a list");
      return R::Fail(f.Error());
    }
    for (size_t i = 0; i < it->size(); ++i) {
      const std::string where = JsonFields::Index(list, i);
      const JsonFields::Json& e = (*it)[i];
      std::string id, name;
      // Stays 0 when "totalSteps" is absent, which makes the achievement non-incremental. An
      // explicit 0 is refused by the range check below.
      int steps = 0;
      if (isAchievements)
        f.ExpectObject(e, where, {"id", "name", "totalSteps"});
      else
        f.ExpectObject(e, where, {"id", "name"});
      f.NonEmptyString(e, where, "id", id);
      f.String(e, where, "name", name, /*required=*/true);
      f.Int(e, where, "totalSteps", steps);
      if (f.ok() && e.contains("totalSteps") && (steps < 1 || steps > 1000000000))
        f.Fail(JsonFields::Join(where, "totalSteps"), "expected a whole number from 1 to 1000000000");
      if (f.ok() && !seen.insert(id).second) f.Fail(JsonFields::Join(where, "id"), "\"" + id + "\" is listed twice");
      // The field checks above leave their failure in f, so this one test covers them all before
      // the entry is added.
      if (!f.ok()) return R::Fail(f.Error());
      if (isAchievements)
        out.achievements.push_back({id, name, steps});
      else
        out.leaderboards.push_back({id, name});
    }
  }
  return R::Ok(std::move(out));
}

Result<GamesCatalogue> GamesCatalogue::Load(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return Result<GamesCatalogue>::Fail(file.string() + ": cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  return Parse(text.str(), file.string());
}

}  // namespace orv
