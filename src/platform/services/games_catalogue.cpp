#include "platform/services/games_catalogue.h"

#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

namespace orv {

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

namespace {

using Json = nlohmann::json;

// Reads one entry of a list; `allowSteps` for achievements. Answers the error text or empty.
std::string ReadEntry(const Json& e, bool allowSteps, std::string& id, std::string& name, int& steps) {
  if (!e.is_object()) return "expected an object";
  for (const auto& [key, value] : e.items())
    if (key != "id" && key != "name" && !(allowSteps && key == "totalSteps")) return "unknown key \"" + key + "\"";
  const auto idIt = e.find("id");
  if (idIt == e.end() || !idIt->is_string() || idIt->get<std::string>().empty()) return "id: expected a non-empty text";
  id = idIt->get<std::string>();
  const auto nameIt = e.find("name");
  if (nameIt == e.end() || !nameIt->is_string()) return "\"" + id + "\" name: expected a text";
  name = nameIt->get<std::string>();
  if (const auto s = e.find("totalSteps"); s != e.end()) {
    if (!s->is_number_integer() || s->get<long long>() < 1 || s->get<long long>() > 1000000000)
      return "\"" + id + "\" totalSteps: expected a whole number from 1 to 1000000000";
    steps = s->get<int>();
  }
  return {};
}

}  // namespace

Result<GamesCatalogue> GamesCatalogue::Parse(std::string_view text, const std::string& sourceName) {
  const Json root = Json::parse(text, nullptr, false);
  if (root.is_discarded()) return Result<GamesCatalogue>::Fail(sourceName + ": not valid JSON");
  if (!root.is_object()) return Result<GamesCatalogue>::Fail(sourceName + ": expected an object");
  for (const auto& [key, value] : root.items())
    if (key != "achievements" && key != "leaderboards")
      return Result<GamesCatalogue>::Fail(sourceName + ": unknown key \"" + key + "\"");
  GamesCatalogue out;
  std::set<std::string> seen;
  for (const char* list : {"achievements", "leaderboards"}) {
    const bool isAchievements = std::string_view(list) == "achievements";
    const auto it = root.find(list);
    if (it == root.end()) continue;
    if (!it->is_array()) return Result<GamesCatalogue>::Fail(sourceName + ": " + list + ": expected a list");
    for (size_t i = 0; i < it->size(); ++i) {
      std::string id, name;
      int steps = 0;
      const std::string where = sourceName + ": " + list + "[" + std::to_string(i) + "]";
      if (auto error = ReadEntry((*it)[i], isAchievements, id, name, steps); !error.empty())
        return Result<GamesCatalogue>::Fail(where + " " + error);
      if (!seen.insert(id).second) return Result<GamesCatalogue>::Fail(where + " \"" + id + "\": listed twice");
      if (isAchievements)
        out.achievements.push_back({id, name, steps});
      else
        out.leaderboards.push_back({id, name});
    }
  }
  return Result<GamesCatalogue>::Ok(std::move(out));
}

Result<GamesCatalogue> GamesCatalogue::Load(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return Result<GamesCatalogue>::Fail(file.string() + ": cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  return Parse(text.str(), file.string());
}

}  // namespace orv
