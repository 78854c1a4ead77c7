// The start scene as shipped: the record it holds starts, persists across loads and creates the first
// save file.
#include <gtest/gtest.h>

#include "../data/data_fixture.h"
#include "game/data/player_data.h"
#include "game/flow/register_flow.h"
#include "game/store/register_store.h"
#include "game/ui/register_menus.h"
#include "platform/audio/audio_system.h"

namespace orv::test {
namespace {

class StartSceneRecord : public DataTest {};

// The start scene as shipped: its record starts, persists and creates the first file.
TEST_F(StartSceneRecord, HoldsThePersistentRecord) {
  const std::filesystem::path shipped = std::filesystem::path(ORVALEN_SOURCE_DIR) / "assets";
  WriteAsset("scenes/Start.json", ReadFile(shipped / "scenes/Start.json"));
  // The start scene applies the sound switches to the game's mixer.
  WriteAsset("Resources/Audio/MainMixer.json", ReadFile(shipped / "Resources/Audio/MainMixer.json"));
  RegisterAudio(*engine_);
  RegisterFlow(engine_->registry());
  RegisterMenus(engine_->registry());  // the start scene moves on to the main menu with a menu component
  RegisterStore(engine_->registry());  // and holds the store's adapters
  Status loaded = engine_->sceneManager().LoadNow("Start");
  ASSERT_TRUE(loaded.ok()) << loaded.error();
  Frames(1);
  auto* object = engine_->Find("PlayerData");
  ASSERT_NE(object, nullptr);
  auto* record = object->GetComponent<PlayerData>();
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(PlayerData::Instance.get(), record);
  EXPECT_EQ(SaveBytes(), kEmptyText);
  AddScene("Other", R"({"objects":[]})");
  engine_->sceneManager().LoadScene("Other");
  Frames(2);
  EXPECT_EQ(engine_->Find("PlayerData"), object);
}

}  // namespace
}  // namespace orv::test
