// The world selection: the essence total and each world's bests from the record, and the lock of each
// item against its requirement, over the real menu scene and over items made for the case.
#include <gtest/gtest.h>

#include "game/ui/level_selection_manager.h"
#include "game/ui/world_select_item.h"
#include "menu_fixture.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"

namespace orv::test {
namespace {

class WorldSelection : public MenuTest {
 protected:
  // Looks the item up by its worldID and not by object name. An unknown id gives nullptr, so
  // callers that are unsure assert on it first.
  WorldSelectItem* Item(const std::string& world) {
    for (WorldSelectItem* item : engine_->FindObjectsOfType<WorldSelectItem>())
      if (item->worldID == world) return item;
    return nullptr;
  }
  // Both signs must agree: the lock panel shows and the button refuses presses. One sign alone
  // gives false.
  bool Locked(WorldSelectItem* item) {
    return item->lockPanel->activeSelf() && !item->GetComponent<Button>()->interactable;
  }
  // A missing object yields "(none)", so the comparison fails with readable text instead of a null
  // dereference. An object that is found must carry a Text.
  std::string Label(const char* path) {
    GameObject* o = engine_->Find(path);
    return o ? o->GetComponent<Text>()->text : "(none)";
  }
};

// With nothing recorded the total is 0, which leaves the forest as the one world expected open.
TEST_F(WorldSelection, AnEmptyRecordOpensOnlyTheFirstWorld) {
  OpenMenu();
  Menu()->OpenLevelSelection();
  Frames(1);
  EXPECT_EQ(Label("LightText"), "0");
  const char* worlds[] = {"forest", "raincity", "graveyard", "library", "factory", "prison"};
  for (const char* world : worlds) {
    SCOPED_TRACE(world);
    WorldSelectItem* item = Item(world);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(Locked(item), std::string(world) != "forest");
    EXPECT_EQ(item->progressText->text, "0%");
    EXPECT_EQ(item->lightEssenceText->text, "0/10");
  }
}

// The record changes while the selection is closed, so the new numbers can appear only if opening
// reads the record again.
TEST_F(WorldSelection, ReopeningShowsTheBestsRecordedSince) {
  OpenMenu();
  Menu()->OpenLevelSelection();
  Frames(1);
  Menu()->CloseLevelSelection();
  // The 100 comes back as "100%" and the 10 as "10/10". As no other world has essence, the total
  // is 10 too.
  ASSERT_TRUE(PlayerData::Instance->UpdateWorldData("forest", 100, 10).ok());
  Menu()->OpenLevelSelection();
  Frames(1);
  EXPECT_EQ(Label("LightText"), "10");
  EXPECT_EQ(Item("forest")->progressText->text, "100%");
  EXPECT_EQ(Item("forest")->lightEssenceText->text, "10/10");
  // A world the record does not hold keeps what it showed.
  EXPECT_EQ(Item("raincity")->progressText->text, "0%");
}

// The five catalogue items all point at the existing forest level, so the total alone decides
// their lock. The unbuilt one requires 0, so only its absent level can keep it locked.
TEST_F(WorldSelection, AnItemOpensWhenTheTotalReachesItsRequirement) {
  // Items whose level exists, with the catalogue's requirements; and one whose level is not built yet.
  nlohmann::json items = nlohmann::json::array();
  const std::pair<const char*, int> requirements[] = {{"raincity", 7}, {"graveyard", 14}, {"library", 21},
                                                      {"factory", 28}, {"prison", 35}};
  // Every lock child is named "Lock", so the lockPanel reference goes by an id made from the
  // world, such as "raincityLock".
  for (const auto& [world, need] : requirements)
    items.push_back({{"name", world}, {"components", {{{"type", "Button"}},
                                                      {{"type", "WorldSelectItem"}, {"worldID", world}, {"lightRequire", need},
                                                       {"sceneName", "forest"}, {"lockPanel", {{"ref", std::string(world) + "Lock"}}}}}},
                     {"children", {{{"id", std::string(world) + "Lock"}, {"name", "Lock"}}}}});
  items.push_back({{"name", "unbuilt"}, {"components", {{{"type", "Button"}},
                                                         {{"type", "WorldSelectItem"}, {"worldID", "unbuilt"},
                                                          {"lightRequire", 0}, {"sceneName", "no_such_level"},
                                                          {"lockPanel", {{"ref", "unbuiltLock"}}}}}},
                   {"children", {{{"id", "unbuiltLock"}, {"name", "Lock"}}}}});
  engine_->sceneManager().SetSceneSource(
      "Worlds", {{"objects", {{{"name", "MainMenuManager"}, {"components", {{{"type", "MainMenuManager"}}}}},
                              {{"name", "Panel"}, {"components", {{{"type", "LevelSelectionManager"}}}},
                               {"children", items}}}}});
  // This reference is used again after each LoadScene below, so the test relies on the record
  // outliving scene changes.
  auto& record = engine_->CreateObject("PlayerData").AddComponent<PlayerData>();
  Frames(1);
  for (const auto& [world, need] : requirements) {
    // Tries both sides of the limit: raincity, needing 7, is locked at 6 and open at 7 and 8.
    for (int total : {need - 1, need, need + 1}) {
      SCOPED_TRACE(testing::Message() << world << " needs " << need << ", total " << total);
      // Assigning the whole list, not adding to it, makes the total exactly this one entry's
      // essence.
      record.worldsData = {{"forest", 100, total}};
      engine_->sceneManager().LoadScene("Worlds");
      Frames(2);
      ASSERT_NE(LevelSelectionManager::Instance.get(), nullptr);
      // Called directly because this scene is not opened through the menu's OpenLevelSelection.
      LevelSelectionManager::Instance->InitialSetting();
      ASSERT_NE(Item(world), nullptr);
      EXPECT_EQ(Locked(Item(world)), total < need);
      EXPECT_EQ(Item(world)->isUnlocked(), total >= need);
      EXPECT_TRUE(Locked(Item("unbuilt")));
    }
  }
}

TEST_F(WorldSelection, PressingAnOpenWorldStartsItsLevelBehindTheLoadingScreen) {
  OpenMenu();
  Menu()->OpenLevelSelection();
  Frames(1);
  engine_->Find("World_forest")->GetComponent<Button>()->Click();
  Frames(1);
  EXPECT_TRUE(Active("LoadingScreen"));
  // Loading spans a varying number of frames. The limit of 120 turns a load that never finishes
  // into a failed check, not an endless loop.
  for (int i = 0; i < 120 && !engine_->sceneManager().IsLoaded("forest"); ++i) Frames(1);
  EXPECT_TRUE(engine_->sceneManager().IsLoaded("forest"));
  EXPECT_FALSE(engine_->sceneManager().IsLoaded("MainMenu"));
}

}  // namespace
}  // namespace orv::test
