// Scene manager: synchronous loads at the end of the frame, held asynchronous loads at exactly 0.9,
// activation at the end of the first allowed frame, additive loads and unloads.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/engine_fixture.h"

namespace orv {
namespace {

class Scenes : public test::EngineTest {
 protected:
  Scenes() {
    AddScene("level", R"({"objects": [{"name": "LevelThing"}]})");
    AddScene("overlay", R"({"objects": [{"name": "OverlayThing"}]})");
    AddScene("menu", R"({"objects": [{"name": "MenuThing"}]})");
  }
};

TEST_F(Scenes, HeldAsyncLoadReadsExactlyPointNineUntilAllowed) {
  engine_->sceneManager().LoadScene("level");
  Frames(1);
  auto op = engine_->sceneManager().LoadSceneAsync("overlay", LoadSceneMode::Additive);
  op->allowSceneActivation = false;
  EXPECT_FLOAT_EQ(op->progress(), 0.0f);
  Frames(5);
  EXPECT_EQ(op->progress(), 0.9f);
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(engine_->Find("OverlayThing"), nullptr);

  // Allowed during a frame: activation at the end of that frame.
  struct Allow : Component {
    std::shared_ptr<AsyncOperation> op;
    bool sawOverlayInUpdate = true;
    void Update() override {
      if (!op) return;
      op->allowSceneActivation = true;
      sawOverlayInUpdate = engine().Find("OverlayThing") != nullptr;
      op.reset();
    }
  };
  auto& allow = engine_->CreateObject("Allow").AddComponent<Allow>();
  Frames(1);  // Start
  allow.op = op;
  Frames(1);
  EXPECT_FALSE(allow.sawOverlayInUpdate);
  EXPECT_TRUE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 1.0f);
  EXPECT_NE(engine_->Find("OverlayThing"), nullptr);
  EXPECT_NE(engine_->Find("LevelThing"), nullptr);
  EXPECT_EQ(engine_->activeScene()->name(), "level");  // additive loads leave the active scene
}

TEST_F(Scenes, SingleLoadReplacesAllButPersistentAndUnloadRemovesOne) {
  engine_->sceneManager().LoadScene("level");
  Frames(1);
  engine_->sceneManager().LoadSceneAsync("overlay", LoadSceneMode::Additive);
  Frames(1);
  EXPECT_TRUE(engine_->sceneManager().IsLoaded("overlay"));
  auto unload = engine_->sceneManager().UnloadSceneAsync("overlay");
  Frames(1);
  EXPECT_TRUE(unload->isDone());
  EXPECT_FALSE(engine_->sceneManager().IsLoaded("overlay"));
  EXPECT_EQ(engine_->Find("OverlayThing"), nullptr);

  engine_->sceneManager().LoadSceneAsync("overlay", LoadSceneMode::Additive);
  Frames(1);
  engine_->sceneManager().LoadScene("menu");
  Frames(1);
  EXPECT_EQ(engine_->Find("LevelThing"), nullptr);
  EXPECT_EQ(engine_->Find("OverlayThing"), nullptr);
  EXPECT_NE(engine_->Find("MenuThing"), nullptr);
  EXPECT_EQ(engine_->sceneManager().GetActiveScene()->name(), "menu");
}

TEST_F(Scenes, AFailedLoadChangesNothingAndSaysWhy) {
  engine_->sceneManager().LoadScene("level");
  Frames(1);
  engine_->sceneManager().LoadScene("GameOver");
  Frames(1);
  EXPECT_NE(engine_->Find("LevelThing"), nullptr);
  EXPECT_TRUE(engine_->log().Contains("scene \"GameOver\" could not be loaded"));
  auto op = engine_->sceneManager().LoadSceneAsync("Nowhere", LoadSceneMode::Additive);
  Frames(1);
  EXPECT_TRUE(op->isDone());
  EXPECT_FALSE(op->error().empty());
}

// Scene names and asset paths come from scene data and scenarios too (the LoadScene component's
// argument): a path out of the assets folder is refused where every load arrives.
TEST_F(Scenes, NamesAndPathsThatLeaveTheAssetsAreRefused) {
  const auto outside = assets_.path().parent_path() / ("outside-" + assets_.path().filename().string());
  std::filesystem::create_directories(outside);
  { std::ofstream(outside / "x.json") << R"({"objects": [{"name": "FromOutside"}]})"; }
  const std::string climb = "../../" + outside.filename().string() + "/x";
  for (const std::string& name : {climb, std::string("..\\x"), std::string(".."), std::string("")}) {
    engine_->log().Clear();
    engine_->sceneManager().LoadScene(name);
    Frames(1);
    EXPECT_EQ(engine_->Find("FromOutside"), nullptr) << name;
    EXPECT_TRUE(engine_->log().Contains("scene could not be loaded")) << name;
  }
  for (const char* path : {"../x.json", "/etc/passwd", "scenes/../../x.json"})
    EXPECT_FALSE(engine_->assets().ReadJson(path).ok()) << path;
  EXPECT_FALSE(engine_->assets().ReadJson("scenes/../" + outside.filename().string() + "/x.json").ok());
  std::filesystem::remove_all(outside);
}

}  // namespace
}  // namespace orv

namespace orv {
namespace {

// What only the scenes that went used is dropped at a single-mode load; what the new scene or a
// persistent object holds stays, and a dropped asset loads again when next asked for.
struct Thing {
  std::string name;
};
struct Holder : Component {
  Asset<Thing> thing;
};

class SceneAssets : public test::EngineTest {
 protected:
  SceneAssets() {
    engine_->assets().RegisterLoader<Thing>([this](AssetCache&, const std::string& path) {
      ++loads[path];
      return Result<std::shared_ptr<Thing>>::Ok(std::make_shared<Thing>(Thing{path}));
    });
    engine_->registry().Register<Holder>("Holder").Field("thing", &Holder::thing);
    AddScene("forest", R"({"objects": [{"name": "A", "components": [{"type": "Holder", "thing": "forest_music"}]},
                                       {"name": "B", "components": [{"type": "Holder", "thing": "shared_art"}]}]})");
    AddScene("raincity", R"({"objects": [{"name": "C", "components": [{"type": "Holder", "thing": "shared_art"}]}]})");
  }
  std::map<std::string, int> loads;
};

TEST_F(SceneAssets, ASingleLoadDropsWhatOnlyTheOldScenesUsed) {
  auto kept = engine_->assets().Load<Thing>("persistent_sound");  // held outside any scene
  ASSERT_TRUE(kept.ok());
  ASSERT_TRUE(engine_->sceneManager().LoadNow("forest").ok());
  ASSERT_TRUE(engine_->sceneManager().LoadNow("raincity").ok());
  ASSERT_TRUE(engine_->sceneManager().LoadNow("forest").ok());
  EXPECT_EQ(loads["forest_music"], 2) << "dropped while the rain city played, loaded again after";
  EXPECT_EQ(loads["shared_art"], 1) << "the next scene held it";
  EXPECT_EQ(loads["persistent_sound"], 1);
  EXPECT_EQ(engine_->assets().Load<Thing>("persistent_sound").value(), kept.value());
  // Additive loads drop nothing.
  ASSERT_TRUE(engine_->sceneManager().LoadNow("raincity", LoadSceneMode::Additive).ok());
  EXPECT_TRUE(engine_->assets().Load<Thing>("forest_music").ok());
  EXPECT_EQ(loads["forest_music"], 2);
}

}  // namespace
}  // namespace orv
