#include "platform/services/games_service_screen.h"

#include <string>

#include "platform/scene/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"

namespace orv {

namespace {

constexpr float kPanelWidth = 1400;
constexpr float kPanelHeight = 1000;
constexpr float kRowHeight = 50;

// A child laid out from the parent's top edge (y down from it), centred horizontally.
GameObject& Child(Engine& engine, GameObject& parent, const std::string& name, float top, Vec2 size) {
  GameObject& o = engine.CreateObject(name, &parent.transform());
  auto& rt = o.AddComponent<RectTransform>();
  rt.anchorMin = rt.anchorMax = {0.5f, 1};
  rt.pivot = {0.5f, 1};
  rt.anchoredPosition = {0, -top};
  rt.sizeDelta = size;
  return o;
}

Text& Label(Engine& engine, GameObject& parent, const std::string& name, const std::string& text, float x,
            float width, const char* alignment) {
  GameObject& o = engine.CreateObject(name, &parent.transform());
  auto& rt = o.AddComponent<RectTransform>();
  rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0.5f};
  rt.anchoredPosition = {x, 0};
  rt.sizeDelta = {width, kRowHeight};
  auto& t = o.AddComponent<Text>();
  t.text = text;
  t.fontSize = 34;
  t.alignment = alignment;
  return t;
}

std::string AchievementState(const LocalGamesService::AchievementState& s) {
  if (s.isUnlocked) return "Unlocked";
  if (s.def->isIncremental()) return std::to_string(s.currentSteps) + " of " + std::to_string(s.def->totalSteps) + " steps";
  return "Locked";
}

}  // namespace

void GamesServiceScreen::Close() {
  if (!gameObject().isDestroying()) engine().Destroy(&gameObject());
}

bool GamesServiceScreen::TakeControls(Engine& engine) {
  const auto open = engine.FindObjectsOfType<GamesServiceScreen>();
  if (open.empty()) return false;
  InputState& input = engine.input();
  if (input.GetDown(Control::Back)) open.back()->Close();
  input.ConsumeDown();
  return true;
}

GameObject& OpenGamesServiceScreen(Engine& engine, const LocalGamesService& service, GamesScreen screen) {
  for (GamesServiceScreen* open : engine.FindObjectsOfType<GamesServiceScreen>()) {
    // Gone from lookups at once, so a test or a scenario never finds the old rows.
    open->gameObject().SetActive(false);
    open->Close();
  }
  const bool isAchievements = screen == GamesScreen::Achievements;
  GameObject& root = engine.CreateObject(isAchievements ? GamesServiceScreen::AchievementsName
                                                        : GamesServiceScreen::LeaderboardsName);
  root.AddComponent<Canvas>().sortOrder = GamesServiceScreen::SortOrder;
  root.AddComponent<GamesServiceScreen>();

  // The dim layer takes every press, so nothing under the overlay can be touched while it shows.
  GameObject& dim = engine.CreateObject("Dim", &root.transform());
  auto& dimRect = dim.AddComponent<RectTransform>();
  dimRect.anchorMin = {0, 0};
  dimRect.anchorMax = {1, 1};
  dimRect.sizeDelta = {0, 0};
  dim.AddComponent<Image>().color = {0, 0, 0, 0.75f};

  GameObject& panel = engine.CreateObject("Panel", &root.transform());
  auto& panelRect = panel.AddComponent<RectTransform>();
  panelRect.sizeDelta = {kPanelWidth, kPanelHeight};
  auto& panelImage = panel.AddComponent<Image>();
  panelImage.color = {0.08f, 0.09f, 0.14f, 0.95f};
  panelImage.cornerRadius = 24;

  GameObject& title = Child(engine, panel, "Title", 30, {kPanelWidth - 80, 80});
  auto& titleText = title.AddComponent<Text>();
  titleText.text = isAchievements ? "Achievements" : "Leaderboards";
  titleText.fontSize = 56;
  titleText.bold = true;

  float top = 130;
  auto row = [&](const std::string& id, const std::string& name, const std::string& state) {
    GameObject& r = Child(engine, panel, id, top, {kPanelWidth - 120, kRowHeight});
    Label(engine, r, "Name", name, 0, 900, "left");
    Label(engine, r, "State", state, 900, kPanelWidth - 120 - 900, "right");
    top += kRowHeight;
  };
  if (isAchievements) {
    for (const auto& s : service.Achievements()) row(s.def->id, s.def->name, AchievementState(s));
  } else {
    for (const auto& l : service.catalogue().leaderboards) {
      const auto best = service.BestScore(l.id);
      row(l.id, l.name, best ? "Best: " + std::to_string(*best) : "No score yet");
    }
  }

  GameObject& close = Child(engine, panel, GamesServiceScreen::CloseButtonName, kPanelHeight - 100, {320, 80});
  auto& closeImage = close.AddComponent<Image>();
  closeImage.color = {0.25f, 0.28f, 0.4f, 1};
  closeImage.cornerRadius = 16;
  auto& button = close.AddComponent<Button>();
  button.onClick.push_back(UIAction::Call(root, "GamesServiceScreen", "Close"));
  GameObject& closeLabel = engine.CreateObject("Label", &close.transform());
  auto& labelRect = closeLabel.AddComponent<RectTransform>();
  labelRect.anchorMin = {0, 0};
  labelRect.anchorMax = {1, 1};
  labelRect.sizeDelta = {0, 0};
  closeLabel.AddComponent<Text>().text = "Close";
  return root;
}

void RegisterGamesServiceScreen(TypeRegistry& registry) {
  registry.Register<GamesServiceScreen>("GamesServiceScreen").Operation("Close", &GamesServiceScreen::Close);
}

}  // namespace orv
