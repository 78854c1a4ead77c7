// What a purchase or reward gained, beside its counter: "+N" rising and fading while the figure
// swells, from the counter's own label alone.
#include <gtest/gtest.h>

#include "game/ui/gain_feedback.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"
#include "support/engine_fixture.h"

namespace orv {
namespace {

class Gain : public test::EngineTest {
 protected:
  Gain() {
    RegisterUI(*engine_);
    RegisterGainFeedback(engine_->registry());
    AddScene("shop", R"({"objects": [
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Row", "components": [{"type": "RectTransform"},
          {"type": "GainFeedback", "counter": {"ref": "count", "component": "Text"},
           "gainText": {"ref": "gain", "component": "Text"}, "seconds": 1.0}],
         "children": [
          {"id": "count", "name": "Count", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "5", "fontSize": 60}]},
          {"id": "gain", "name": "GainLabel", "components": [{"type": "RectTransform", "anchoredPosition": [10, 0]},
                                                             {"type": "Text", "text": ""}]}]}]}]})");
    engine_->sceneManager().LoadScene("shop");
    Frames(2);
  }
  Text& Count() { return *engine_->Find("Count")->GetComponent<Text>(); }
  Text& Label() { return *engine_->Find("GainLabel")->GetComponent<Text>(); }
  GainFeedback& Feedback() { return *engine_->Find("Row")->GetComponent<GainFeedback>(); }
};

TEST_F(Gain, TheFigureTheScreenStartsWithIsNoGain) {
  EXPECT_EQ(Label().text, "");
  EXPECT_EQ(Feedback().shownGain(), 0);
}

TEST_F(Gain, ARiseShowsPlusItsAmountThatClimbsFadesAndGoesWhileTheFigureSwellsAndSettles) {
  Count().SetText("13");
  Frames(1);
  EXPECT_EQ(Label().text, "+8");
  EXPECT_GT(Count().fontSize, 60);
  Frames(30);  // half of its second
  EXPECT_EQ(Label().text, "+8");
  EXPECT_EQ(Count().fontSize, 60);
  EXPECT_GT(engine_->Find("GainLabel")->GetComponent<RectTransform>()->anchoredPosition.y, 0);
  Frames(20);
  EXPECT_LT(Label().color.a, 1.0f);
  Frames(15);
  EXPECT_EQ(Label().text, "");
  EXPECT_FLOAT_EQ(Label().color.a, 1.0f);
  EXPECT_EQ(engine_->Find("GainLabel")->GetComponent<RectTransform>()->anchoredPosition, (Vec2{10, 0}));
  EXPECT_EQ(Count().text, "13");  // the figure itself is never touched
}

TEST_F(Gain, GainsInARowAddUpAndFallsOrOtherTextsShowNothing) {
  Count().SetText("13");
  Frames(5);
  Count().SetText("18");  // a video's 5 while the 8 still shows
  Frames(1);
  EXPECT_EQ(Label().text, "+13");
  Frames(70);
  for (const char* text : {"12", "--", "", "12"}) {  // a heart spent, a label in between, the same again
    Count().SetText(text);
    Frames(1);
    EXPECT_EQ(Label().text, "") << text;
  }
  Count().SetText("14");
  Frames(1);
  EXPECT_EQ(Label().text, "+2");
}

TEST_F(Gain, ItKeepsTimeWhileTheGameIsStopped) {
  engine_->time().timeScale = 0;  // the shop over a paused level
  Count().SetText("35");
  Frames(70);
  EXPECT_EQ(Label().text, "");
  EXPECT_EQ(Count().fontSize, 60);
}

}  // namespace
}  // namespace orv
