// Tutorial texts: a body running through a trigger area shows the message on the level's label when it
// is the hero, every time it enters, and the label's "Show" animation hides it again.
#include <gtest/gtest.h>

#include "../level/level_fixture.h"
#include "game/ui/tutorial_text.h"
#include "game/ui/tutorial_trigger.h"
#include "platform/animation/animator.h"
#include "platform/physics/rigid_body_2d.h"
#include "platform/ui/graphic.h"

namespace orv::test {
namespace {

// A label on a canvas with the real "Animations/TutorialText", a trigger at x 0 saying "Jump!", and a
// floating body tagged `tag` at x -3 that the test moves.
nlohmann::json TutorialScene(const std::string& tag, bool withLabel = true) {
  auto doc = nlohmann::json::parse(R"({"objects": [
    {"name": "Trigger", "layer": 12, "components": [
      {"type": "BoxCollider2D", "size": [1, 10], "isTrigger": true},
      {"type": "TutorialTrigger", "tutorialText": "Jump!"}]},
    {"name": "Runner", "transform": {"position": [-3, 0, 0]}, "components": [
      {"type": "Rigidbody2D", "gravityScale": 0}, {"type": "BoxCollider2D", "size": [0.5, 0.5]}]}
  ]})");
  doc["objects"][1]["tag"] = tag;
  if (withLabel)
    doc["objects"].push_back(nlohmann::json::parse(R"(
      {"name": "HUD", "components": [{"type": "Canvas"}], "children": [
        {"name": "TutorialText", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Text"},
          {"type": "Animator", "controller": "Animations/TutorialText"}, {"type": "TutorialText"}]}]})"));
  return doc;
}

class Tutorials : public LevelTest {
 protected:
  Text* Label() {
    GameObject* o = engine_->Find("TutorialText");
    return o ? o->GetComponent<Text>() : nullptr;
  }
  bool Showing() { return Label()->enabled() && Label()->text == "Jump!"; }
  // Moves the runner at `vx` for `seconds` of game time.
  void Run(float vx, float seconds) {
    engine_->Find("Runner")->GetComponent<Rigidbody2D>()->SetVelocity({vx, 0});
    Frames(static_cast<int>(seconds * 60 / engine_->time().timeScale + 0.5f));
  }
};

TEST_F(Tutorials, OnlyTheHeroEnteringShowsTheMessage) {
  const std::pair<const char*, bool> cases[] = {{"Hero", true}, {"Enemy", false}, {"Untagged", false}};
  for (const auto& [tag, shows] : cases) {
    SCOPED_TRACE(tag);
    Load("tutorial", TutorialScene(tag));
    Frames(2);
    EXPECT_FALSE(Label()->enabled()) << "the label starts hidden";
    Run(10, 0.4f);  // the runner is through the area at x 0
    EXPECT_EQ(Showing(), shows);
    EXPECT_EQ(Label()->text.empty(), !shows);
  }
}

TEST_F(Tutorials, TheLabelHidesAgainAndEveryEntryShowsItAgain) {
  Load("tutorial", TutorialScene("Hero"));
  Frames(2);
  Run(10, 0.4f);
  ASSERT_TRUE(Showing());
  Run(0, 3.2f);  // the "Show" animation has run its course
  EXPECT_FALSE(Label()->enabled());
  EXPECT_TRUE(engine_->Find("TutorialText")->GetComponent<Animator>()->IsInState("hidden"));

  Run(-10, 0.6f);  // back out through the area to the left: this entry shows it too
  EXPECT_TRUE(Showing());
  Run(0, 3.2f);
  ASSERT_FALSE(Label()->enabled());
  Run(10, 0.6f);  // and in once more
  EXPECT_TRUE(Showing());
}

TEST_F(Tutorials, WithoutALabelTheTriggerDoesNothing) {
  Load("tutorial", TutorialScene("Hero", false));
  Frames(2);
  Run(10, 0.4f);
  EXPECT_EQ(engine_->FindObjectOfType<TutorialText>(), nullptr);
  EXPECT_NE(engine_->Find("Runner"), nullptr);  // the run goes on
}

TEST_F(Tutorials, TheForestTeachesTheControlsOnItsOpeningStretch) {
  engine_->sceneManager().LoadScene("forest");
  Frames(2);
  ASSERT_NE(Label(), nullptr);
  EXPECT_FALSE(Label()->enabled());
  StartRun();
  Frames(90);  // the hero has run past the first area at x 4
  EXPECT_TRUE(Label()->enabled());
  EXPECT_EQ(Label()->text, "Tap or press Space to jump");
}

}  // namespace
}  // namespace orv::test
