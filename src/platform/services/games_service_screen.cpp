/*
 * Builds and closes the overlay that lists achievements or leaderboards. OpenGamesServiceScreen
 * first closes the screens already open, then instantiates the template, checks its references and
 * adds one row per catalogue entry. The rows are filled from the service once, while building, so
 * progress reported later shows only when the screen is opened again. TakeControls works on the
 * screens found open at that moment.
 */
#include "platform/services/games_service_screen.h"

#include <string>

#include "platform/scene/engine.h"
#include "platform/scene/transform.h"
#include "platform/scene/type_registry.h"
#include "platform/services/games_service_system.h"
#include "platform/services/service_screen.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace orv {

namespace {

// Unlocked is tested first, so an incremental achievement that is finished shows "Unlocked" and
// not "50 of 50 steps".
std::string AchievementState(const LocalGamesService::AchievementState& s) {
  if (s.isUnlocked) return "Unlocked";
  if (s.def->isIncremental()) return std::to_string(s.currentSteps) + " of " + std::to_string(s.def->totalSteps) + " steps";
  return "Locked";
}

}  // namespace

// The isDestroying test makes a repeated Close harmless, for example when the button and the back
// key both ask for it.
void GamesServiceScreen::Close() {
  if (!gameObject().isDestroying()) engine().Destroy(&gameObject());
}

void GamesServiceScreen::Awake() { AddOpenScreen<GamesServiceSystem>(*this); }

bool GamesServiceScreen::TakeControls(Engine& engine) {
  const auto open = FindOpenScreens<GamesServiceScreen, GamesServiceSystem>(engine);
  if (open.empty()) return false;
  // The callback closes just the last screen in the list; it captures by reference, so it relies
  // on `open` still being alive when it runs.
  TakeScreenControls(engine, [&] { open.back()->Close(); });
  return true;
}

GameObject* OpenGamesServiceScreen(Engine& engine, const LocalGamesService& service, GamesScreen screen) {
  for (GamesServiceScreen* open : FindOpenScreens<GamesServiceScreen, GamesServiceSystem>(engine)) {
    // Gone from lookups at once, so a test or a scenario never finds the old rows.
    open->gameObject().SetActive(false);
    open->Close();
  }
  GameObject* root = InstantiateServiceScreen(engine, GamesServiceScreen::Template);
  GamesServiceScreen* view = root ? root->GetComponent<GamesServiceScreen>() : nullptr;
  // The rows' place and the row template are required, while the title is optional and tested
  // separately. A root that was built but lacks either one is destroyed, so no unfinished overlay
  // stays in the scene.
  if (!view || !view->rows || !view->rowTemplate) {
    if (root) engine.Destroy(root);
    engine.log().Error(std::string("Games service: the screen cannot be shown: ") + GamesServiceScreen::Template +
                       " needs a GamesServiceScreen with its rows and rowTemplate");
    return nullptr;
  }
  const bool isAchievements = screen == GamesScreen::Achievements;
  root->SetName(isAchievements ? GamesServiceScreen::AchievementsName : GamesServiceScreen::LeaderboardsName);
  if (view->title) view->title->SetText(isAchievements ? "Achievements" : "Leaderboards");

  int index = 0;
  auto row = [&](const std::string& id, const std::string& name, const std::string& state) {
    GameObject* r = engine.Instantiate(*view->rowTemplate, {0, 0, 0}, std::nullopt, &view->rows->transform());
    if (!r) return;
    r->SetName(id);
    // Moves each row down by its own height times its index. With a height of 80 and a template y
    // of -10, the rows sit at -10, -90 and -170.
    if (auto* rt = r->GetComponent<RectTransform>()) rt->anchoredPosition.y -= static_cast<float>(index) * rt->sizeDelta.y;
    SetChildText(*r, "Name", name);
    SetChildText(*r, "State", state);
    // Counted only after a row was built, so one that fails to instantiate leaves no gap.
    ++index;
  };
  if (isAchievements) {
    for (const auto& s : service.Achievements()) row(s.def->id, s.def->name, AchievementState(s));
  } else {
    for (const auto& l : service.catalogue().leaderboards) {
      // An empty optional means no score was recorded, which keeps a real best of 0 apart from "No
      // score yet".
      const auto best = service.BestScore(l.id);
      row(l.id, l.name, best ? "Best: " + std::to_string(*best) : "No score yet");
    }
  }
  return root;
}

void RegisterGamesServiceScreen(TypeRegistry& registry) {
  // Lets registration be called again without registering the type twice.
  if (registry.Find("GamesServiceScreen")) return;
  registry.Register<GamesServiceScreen>("GamesServiceScreen")
      .Field("title", &GamesServiceScreen::title)
      .Field("rows", &GamesServiceScreen::rows)
      .Field("rowTemplate", &GamesServiceScreen::rowTemplate)
      .Operation("Close", &GamesServiceScreen::Close);
}

}  // namespace orv
