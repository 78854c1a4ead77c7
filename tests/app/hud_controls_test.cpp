// The on-screen jump and action buttons of every world, where a thumb finds them and where they must
// never be: over the ground ahead of the hero, where the next pit comes into view. Played on the real
// assets at phone ratios, in both layouts of the settings.
#include <filesystem>
#include <set>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

#include "app/game_runner.h"
#include "app/replay.h"
#include "app/world_shots.h"
#include "game/level/game_play_manager.h"
#include "game/ui/control_setting.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera_view.h"
#include "platform/scene/camera.h"
#include "platform/scene/engine.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_system.h"

namespace orv::test {
namespace {

namespace fs = std::filesystem;

const char* const kWorlds[] = {"forest", "raincity", "graveyard", "library", "factory", "prison"};

bool IsControl(const Selectable* s) {
  if (!s) return false;
  const std::string& name = s->gameObject().name();
  return name == "JumpButton" || name == "ActionButton";
}

class HudControls : public ::testing::TestWithParam<const char*> {};

TEST_P(HudControls, NeverCoverTheGroundAheadAndSitUnderTheThumbs) {
  const fs::path assets = fs::path(ORVALEN_SOURCE_DIR) / "assets";
  const std::pair<int, int> sizes[] = {{1920, 1080}, {2400, 1080}, {1280, 720}};
  {
    const char* world = GetParam();
    auto replay = LoadReplay(assets / "replays" / (std::string(world) + ".json"));
    ASSERT_TRUE(replay.ok()) << replay.error();
    for (auto [w, h] : sizes) {
      const std::string where = std::string(world) + " at " + std::to_string(w) + "x" + std::to_string(h);
      const fs::path data = fs::temp_directory_path() / ("orvalen-hud-test-" + std::to_string(::getpid()));
      RunnerOptions options = ToolRunOptions(assets, data, replay.value().seed);
      options.screenWidth = w;
      options.screenHeight = h;
      GameRunner runner(options);
      ASSERT_TRUE(runner.Load(world).ok()) << where;
      runner.SetReplay(replay.value());
      runner.RunFrames(60);  // the run has started: the HUD is up and the hero running
      Engine& engine = runner.engine();
      GameObject* hero = GamePlayManager::Instance ? GamePlayManager::Instance->hero.get() : nullptr;
      ASSERT_NE(hero, nullptr) << where;
      // The stretch where a pit can open ahead: from the hero to the screen's right edge, from just above
      // the highest lip of any pit of this world down to the bottom.
      const std::vector<Pit> pits = FindPits(*engine.GetSystem<PhysicsWorld>(), engine.Find("HeroSpawnPoint")->transform().position().x,
                                             engine.Find("Goal")->transform().position().x);
      ASSERT_FALSE(pits.empty()) << where;
      float highest = -100;
      for (const Pit& p : pits) highest = std::max({highest, p.nearTop, p.farTop});
      const CameraView view(Camera::Main(engine)->transform().position().xy(), w, h);
      const Vec2 heroAt = view.WorldToScreen(hero->transform().position().xy());
      const float bandTop = view.WorldToScreen({0, highest + 0.3f}).y;

      auto* ui = engine.GetSystem<UISystem>();
      auto* setting = engine.FindObjectOfType<ControlSetting>();
      ASSERT_TRUE(setting && setting->controlA && setting->controlB) << where;
      for (const char* layout : {"ControlA", "ControlB"}) {
        setting->controlA->SetActive(std::string(layout) == "ControlA");
        setting->controlB->SetActive(std::string(layout) == "ControlB");
        // every 20 pixels, and every 4 along the band's top edge, where a button would first reach it
        for (float y = bandTop; y < h; y += 20)
          for (float x = heroAt.x; x < w; x += y == bandTop ? 4 : 20) {
            Selectable* hit = ui->HitTest({x, y});
            ASSERT_FALSE(IsControl(hit)) << where << ", " << layout << ": " << hit->gameObject().name()
                                         << " covers the ground ahead at (" << x << ", " << y << ")";
          }
        // Both buttons take touches, one under each thumb: near the side edges, not in the top corners.
        std::set<std::string> found;
        for (float y = 0; y < h; y += 30)
          for (float x = 0; x < w; x += 30) {
            Selectable* hit = ui->HitTest({x, y});
            if (!IsControl(hit)) continue;
            found.insert(hit->gameObject().name());
            const float fromEdge = std::min(x, w - x);
            EXPECT_LT(fromEdge, 0.3f * h) << where << ", " << layout << ": " << hit->gameObject().name() << " at " << x;
            EXPECT_GT(y, 0.25f * h) << where << ", " << layout << ": " << hit->gameObject().name() << " at " << y;
          }
        EXPECT_EQ(found, (std::set<std::string>{"ActionButton", "JumpButton"})) << where << ", " << layout;
      }
      std::error_code ec;
      fs::remove_all(data, ec);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryWorld, HudControls, ::testing::ValuesIn(kWorlds),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace orv::test
