// User interface: layout against the screen, and the pointer reaching the topmost control only.
#include <gtest/gtest.h>

#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_system.h"
#include "support/engine_fixture.h"

namespace orv {
namespace {

struct Clicks : Component {
  std::vector<std::string> got;
  void Hit(std::string who) { got.push_back(who); }
  void Flag(bool on) { got.push_back(on ? "on" : "off"); }
};

class UI : public test::EngineTest {
 protected:
  UI() {
    RegisterUI(*engine_);
    engine_->registry().Register<Clicks>("Clicks").Operation("Hit", &Clicks::Hit).Operation("Flag", &Clicks::Flag);
    AddScene("menu", R"({"objects": [
      {"id": "log", "name": "Log", "components": [{"type": "Clicks"}]},
      {"name": "Back", "components": [{"type": "Canvas", "sortOrder": 0}], "children": [
        {"name": "Under", "components": [
          {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "sizeDelta": [400, 200]},
          {"type": "Image"},
          {"type": "Button", "onClick": [{"target": {"ref": "log"}, "component": "Clicks", "operation": "Hit", "argument": "under"}]}]},
        {"name": "Corner", "components": [
          {"type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0], "anchoredPosition": [-20, 20], "sizeDelta": [200, 100]},
          {"type": "Image"}]},
        {"name": "Sound", "components": [
          {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "sizeDelta": [100, 100]},
          {"type": "Image"},
          {"type": "Toggle", "isOn": true, "onValueChanged": [{"target": {"ref": "log"}, "component": "Clicks", "operation": "Flag"}]}]}]},
      {"name": "Front", "components": [{"type": "Canvas", "sortOrder": 5}], "children": [
        {"name": "Over", "components": [
          {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "anchoredPosition": [100, 0], "sizeDelta": [300, 200]},
          {"type": "Image"},
          {"type": "Button", "onClick": [{"target": {"ref": "log"}, "component": "Clicks", "operation": "Hit", "argument": "over"}]}],
         "children": [{"name": "Label", "components": [
          {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
          {"type": "Text", "text": "Play", "raycastTarget": true}]}]}]}
    ]})");
    engine_->sceneManager().LoadScene("menu");
    Frames(2);
  }
  void Tap(float x, float y) {
    engine_->input().QueuePointer({PointerEvent::Kind::Down, x, y, 0});
    engine_->input().QueuePointer({PointerEvent::Kind::Up, x, y, 0});
    Frames(1);
  }
  Rect ScreenRect(const char* name) {
    Rect r;
    Canvas* c = nullptr;
    auto* rt = engine_->Find(name)->GetComponent<RectTransform>();
    EXPECT_TRUE(rt->CanvasRect(r, &c, engine_->screen().width, engine_->screen().height));
    const float s = c->ScaleFactor(engine_->screen().width, engine_->screen().height);
    return {r.x * s, engine_->screen().height - (r.y + r.height) * s, r.width * s, r.height * s};
  }
  std::vector<std::string>& Got() { return engine_->Find("Log")->GetComponent<Clicks>()->got; }
};

TEST_F(UI, CornerAnchoredElementStaysInItsCornerAtEveryScreenSize) {
  struct Row { int w, h; };
  for (const Row row : {Row{1920, 1080}, Row{1280, 720}, Row{2560, 1080}}) {
    engine_->screen() = {row.w, row.h};
    const Rect r = ScreenRect("Corner");
    const float scale = engine_->Find("Back")->GetComponent<Canvas>()->ScaleFactor(row.w, row.h);
    EXPECT_NEAR(r.x + r.width, row.w - 20 * scale, 0.5) << row.w << "x" << row.h;  // right edge
    EXPECT_NEAR(r.y + r.height, row.h - 20 * scale, 0.5) << row.w << "x" << row.h;  // bottom edge
    EXPECT_NEAR(r.width, 200 * scale, 0.5);
  }
  // The reference resolution scales exactly; a wide screen scales between its width and height.
  EXPECT_FLOAT_EQ(engine_->Find("Back")->GetComponent<Canvas>()->ScaleFactor(1280, 720), 1280.0f / 1920.0f);
}

TEST_F(UI, ATapReachesOnlyTheTopmostButton) {
  // Over and Under overlap between x 910..1160 at the centre; the later canvas (sortOrder 5) wins,
  // and its label passes the tap on to its button.
  Tap(1000, 540);
  EXPECT_EQ(Got(), (std::vector<std::string>{"over"}));
  Got().clear();
  Tap(800, 540);  // only Under is there
  EXPECT_EQ(Got(), (std::vector<std::string>{"under"}));
  Got().clear();
  Tap(20, 1060);  // nothing
  EXPECT_TRUE(Got().empty());

  // A press that leaves the button before release does not click.
  engine_->input().QueuePointer({PointerEvent::Kind::Down, 800, 540, 0});
  engine_->input().QueuePointer({PointerEvent::Kind::Up, 10, 10, 0});
  Frames(1);
  EXPECT_TRUE(Got().empty());

  // A disabled button takes the tap and does nothing; it does not let it through to what is under.
  engine_->Find("Over")->GetComponent<Button>()->interactable = false;
  Tap(1000, 540);
  EXPECT_TRUE(Got().empty());
}

TEST_F(UI, DrawItemsFollowCanvasOrderThenHierarchy) {
  auto items = engine_->GetSystem<UISystem>()->CollectDrawItems();
  ASSERT_EQ(items.size(), 5u);  // Under, Corner, Sound, Over, and the label
  EXPECT_EQ(items.back().kind, UIDrawItem::Kind::Text);
  EXPECT_EQ(items.back().text, "Play");
  EXPECT_NEAR(items[3].rect.x, 960 + 100 - 150, 0.5);  // Over, on the front canvas, after the back canvas
  engine_->Find("Front")->GetComponent<Canvas>()->sortOrder = -1;
  items = engine_->GetSystem<UISystem>()->CollectDrawItems();
  EXPECT_EQ(items[1].text, "Play");
}

TEST_F(UI, ToggleReportsItsNewValue) {
  Tap(50, 50);
  Tap(50, 50);
  EXPECT_EQ(Got(), (std::vector<std::string>{"off", "on"}));
  engine_->Find("Sound")->GetComponent<Toggle>()->SetIsOn(true);  // no change, no notification
  EXPECT_EQ(Got().size(), 2u);
}

}  // namespace
}  // namespace orv
