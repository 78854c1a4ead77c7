// Scenery that keeps up with the camera: background tiles recycled ahead, platforms made ahead and
// removed behind, landmarks standing where the camera is.
#include <gtest/gtest.h>

#include "game/level/landmark.h"
#include "game/level/platform_destroyer.h"
#include "game/level/platform_generator.h"
#include "game/level/scrolling_background.h"
#include "level_fixture.h"

namespace orv::test {
namespace {

class Scenery : public LevelTest {};

TEST_F(Scenery, BackgroundFollowsAShareOfTheCameraAndRecyclesItsLeftTile) {
  Load("bg", nlohmann::json::parse(R"({"objects": [
    {"name": "Cam", "tag": "MainCamera", "transform": {"position": [0, 0, -10]}, "components": [{"type": "Camera"}]},
    {"name": "Root", "components": [{"type": "ScrollingBackground"}], "children": [
      {"name": "T0", "transform": {"position": [0, 0, 0]}},
      {"name": "T1", "transform": {"position": [19.2, 0, 0]}},
      {"name": "T2", "transform": {"position": [38.4, 0, 0]}}]}]})"));
  Frames(1);
  auto& cam = engine_->Find("Cam")->transform();
  auto* bg = engine_->FindObjectOfType<ScrollingBackground>();
  auto& root = engine_->Find("Root")->transform();

  cam.SetPosition({4, 0, -10});
  Frames(1);
  EXPECT_NEAR(root.position().x, 1, 1e-5);  // a quarter of the camera's 4 units
  EXPECT_EQ(bg->leftIndex, 0);

  // The tiles ride on the root (a quarter of the camera's x). A tile goes once the camera is more than
  // 20 units past it: T0 (0 + x/4) at x 26.7, T1 (19.2 + x/4) at 52.3, T2 (38.4 + x/4) at 78.1.
  struct Step { float cameraX; int left, right; };
  const Step steps[] = {{26.0f, 0, 2}, {27.0f, 1, 0}, {53.0f, 2, 1}, {79.0f, 0, 2}, {80.0f, 0, 2}};
  for (const auto& s : steps) {
    cam.SetPosition({s.cameraX, 0, -10});
    Frames(1);
    EXPECT_EQ(bg->leftIndex, s.left) << s.cameraX;
    EXPECT_EQ(bg->rightIndex, s.right) << s.cameraX;
  }
  // Each recycled tile went to the right end, one tile width past the previous rightmost, at height 0.
  const float t1 = engine_->Find("T1")->transform().position().x;
  const float t2 = engine_->Find("T2")->transform().position().x;
  EXPECT_NEAR(t2 - t1, 19.2f, 1e-3);
  EXPECT_NEAR(engine_->Find("T0")->transform().localPosition().x, 57.6f, 1e-3);
  EXPECT_EQ(engine_->Find("T0")->transform().position().y, 0);
}

// A set piece follows its share of the camera from where it stands at its anchor, and the animated
// picture of a piece (its child "Art") is awake only while the piece is near the camera.
TEST_F(Scenery, LandmarkFollowsItsShareAndWakesItsAnimationOnlyNearTheCamera) {
  Load("landmark", nlohmann::json::parse(R"({"objects": [
    {"name": "Cam", "tag": "MainCamera", "transform": {"position": [0, 0, -10]}, "components": [{"type": "Camera"}]},
    {"name": "Wheel", "transform": {"position": [100, -3.5, 0]},
     "components": [{"type": "Landmark", "parallax": 0.5, "anchorX": 100}],
     "children": [{"name": "Art", "components": [{"type": "Animator", "controller": "Animations/FactoryFlywheel"}]}]},
    {"name": "Still", "transform": {"position": [20, -3.5, 0]},
     "components": [{"type": "Landmark", "anchorX": 20}],
     "children": [{"name": "Art", "components": [{"type": "Animator", "controller": "Animations/FactoryFlywheel"}]}]}]})"));
  Frames(1);
  auto& cam = engine_->Find("Cam")->transform();
  GameObject* wheel = engine_->Find("Wheel");
  GameObject* art = &wheel->transform().children()[0]->gameObject();
  GameObject* stillArt = &engine_->Find("Still")->transform().children()[0]->gameObject();
  // camera x, the wheel's x, whether each piece's picture is awake (within 26 of the camera; the
  // still one stands at 20)
  struct Step { float cameraX, wheelX; bool wheelAwake, stillAwake; };
  const Step steps[] = {{0, 50, false, true},      {45, 72.5f, false, true},   {47, 73.5f, false, false},
                        {49, 74.5f, true, false},   {100, 100, true, false},    {151, 125.5f, true, false},
                        {153, 126.5f, false, false}};
  for (const auto& s : steps) {
    cam.SetPosition({s.cameraX, 0, -10});
    Frames(1);
    EXPECT_NEAR(wheel->transform().position().x, s.wheelX, 1e-4) << s.cameraX;
    EXPECT_FLOAT_EQ(wheel->transform().position().y, -3.5f);
    EXPECT_EQ(art->activeSelf(), s.wheelAwake) << s.cameraX;
    EXPECT_EQ(stillArt->activeSelf(), s.stillAwake) << s.cameraX;
    EXPECT_FLOAT_EQ(engine_->Find("Still")->transform().position().x, 20);
  }
}

TEST_F(Scenery, PlatformsAreMadeAheadOnePerFrameAndRemovedBehind) {
  Load("gen", nlohmann::json::parse(R"({"objects": [
    {"id": "point", "name": "GenerationPoint", "transform": {"position": [30, 0, 0]}},
    {"name": "PlatformDestructionPoint", "transform": {"position": [-100, 0, 0]}},
    {"name": "Generator", "transform": {"position": [0, -2, 0]}, "components": [
      {"type": "PlatformGenerator", "platform": "Prefabs/Level/TestPlatform", "generationPoint": {"ref": "point"}}]}]})"));
  Frames(1);  // the generator starts and makes its first platform
  auto* gen = engine_->FindObjectOfType<PlatformGenerator>();
  EXPECT_FLOAT_EQ(gen->platformWidth, 4);
  auto made = engine_->FindObjectsOfType<PlatformDestroyer>();
  ASSERT_EQ(made.size(), 1u);  // at most one a frame
  Frames(4);
  made = engine_->FindObjectsOfType<PlatformDestroyer>();
  ASSERT_EQ(made.size(), 5u);  // x 7, 14, 21, 28, 35: the generator is now past the point
  Frames(3);
  EXPECT_EQ(engine_->FindObjectsOfType<PlatformDestroyer>().size(), 5u);
  for (size_t i = 0; i < made.size(); ++i) {
    const Vec3 p = made[i]->transform().position();
    EXPECT_NEAR(p.x, 7.0f * (i + 1), 1e-4);
    EXPECT_GE(p.y, -2);
    EXPECT_LE(p.y, 1);
  }
  // Platforms left of the destruction point go.
  engine_->Find("PlatformDestructionPoint")->transform().SetPosition({15, 0, 0});
  Frames(2);
  EXPECT_EQ(engine_->FindObjectsOfType<PlatformDestroyer>().size(), 3u);
}


// A landmark's place follows from where the camera is, whichever x the camera started at: a continue
// from a checkpoint loads the level with the camera far along, and the far tower must stand where a
// run from the start finds it, not a share of the skipped distance off.
TEST_F(Scenery, LandmarkStandsWhereTheCameraIsWhereverTheRunBegan) {
  for (const float startX : {0.0f, 90.0f, 130.0f}) {
    engine_ = NewEngine();
    auto scene = nlohmann::json::parse(R"({"objects": [
      {"name": "Cam", "tag": "MainCamera", "transform": {"position": [0, 0, -10]}, "components": [{"type": "Camera"}]},
      {"name": "Tower", "transform": {"position": [102, 1.5, 0]},
       "components": [{"type": "Landmark", "parallax": 0.8, "anchorX": 100}]},
      {"name": "Gate", "transform": {"position": [104, -3, 0]},
       "components": [{"type": "Landmark", "parallax": 0, "anchorX": 100}]}]})");
    scene["objects"][0]["transform"]["position"][0] = startX;  // where the run (or the continue) begins
    Load("marks", scene);
    auto& cam = engine_->Find("Cam")->transform();
    const auto& tower = engine_->Find("Tower")->transform();
    // at the anchor it stands at its place; 10 on, it has come 8 of the camera's 10 (2 across the view)
    const struct { float cameraX, towerX; } steps[] = {{100, 102}, {110, 110}, {60, 70}};
    for (const auto& s : steps) {
      cam.SetPosition({s.cameraX, 0, -10});
      Frames(1);
      EXPECT_NEAR(tower.position().x, s.towerX, 1e-3) << "camera from " << startX << " at " << s.cameraX;
      EXPECT_FLOAT_EQ(tower.position().y, 1.5f);
      EXPECT_FLOAT_EQ(engine_->Find("Gate")->transform().position().x, 104);  // fixed in the world
    }
  }
}

}  // namespace
}  // namespace orv::test
