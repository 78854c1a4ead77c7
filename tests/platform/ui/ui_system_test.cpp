// User interface: layout against the screen, and the pointer reaching the topmost control only.
#include <gtest/gtest.h>

#include <functional>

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
  void Level(float v) { got.push_back(std::to_string(static_cast<int>(v))); }
};

// Stands for the hero and the screens' own back handling: whether a jump or the back key reached the
// game this frame.
struct JumpProbe : Component {
  bool jumped = false;
  bool backed = false;
  void Update() override {
    jumped = input().GetDown(Control::Jump);
    backed = input().GetDown(Control::Back);
  }
};

class UI : public test::EngineTest {
 protected:
  UI() {
    RegisterUI(*engine_);
    engine_->registry().Register<Clicks>("Clicks").Operation("Hit", &Clicks::Hit).Operation("Flag", &Clicks::Flag)
        .Operation("Level", &Clicks::Level);
    engine_->registry().Register<JumpProbe>("JumpProbe");
    AddScene("menu", R"({"objects": [
      {"id": "log", "name": "Log", "components": [{"type": "Clicks"}, {"type": "JumpProbe"}]},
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
          {"type": "Toggle", "isOn": true, "onValueChanged": [{"target": {"ref": "log"}, "component": "Clicks", "operation": "Flag"}]}]},
        {"name": "Volume", "components": [
          {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "anchoredPosition": [100, 100], "sizeDelta": [800, 60]},
          {"type": "Slider", "minValue": -40, "maxValue": 0, "value": -10,
           "fillRect": {"ref": "fill", "component": "RectTransform"}, "handleRect": {"ref": "handle", "component": "RectTransform"},
           "onValueChanged": [{"target": {"ref": "log"}, "component": "Clicks", "operation": "Level"}]}],
         "children": [
          {"id": "fill", "name": "VolumeFill", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}]},
          {"id": "handle", "name": "VolumeHandle", "components": [{"type": "RectTransform", "sizeDelta": [60, 60]}]}]}]},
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
  // A key or gamepad button as the window presses it ("space", "tab", "pad-a").
  void Key(const char* name) {
    std::vector<Control> controls;
    ASSERT_TRUE(ControlsForInput(name, controls)) << name;
    for (Control c : controls) engine_->input().Press(c);
    Frames(1);
  }
  std::string Focused() {
    Selectable* s = engine_->GetSystem<UISystem>()->focused();
    return s ? s->gameObject().name() : "";
  }
  bool Jumped() { return engine_->Find("Log")->GetComponent<JumpProbe>()->jumped; }
  bool Backed() { return engine_->Find("Log")->GetComponent<JumpProbe>()->backed; }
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

// A slider's fill and handle show its value from the start, follow a drag, and a value set by a screen
// (not the player) moves them without a notification.
TEST_F(UI, SliderShowsItsValueAndReportsOnlyThePlayersChanges) {
  auto* slider = engine_->Find("Volume")->GetComponent<Slider>();
  auto fill = [&] { return engine_->Find("VolumeFill")->GetComponent<RectTransform>()->anchorMax.x; };
  auto* handle = engine_->Find("VolumeHandle")->GetComponent<RectTransform>();
  EXPECT_FLOAT_EQ(fill(), 0.75f);  // -10 of -40..0
  EXPECT_FLOAT_EQ(handle->anchorMin.x, 0.75f);
  EXPECT_FLOAT_EQ(handle->anchorMax.x, 0.75f);
  // A press a quarter of the way along (canvas 1920x1080 on a screen of the same size).
  const float scale = engine_->screen().width / 1920.0f;
  const float x = (100 + 800 * 0.25f) * scale, y = engine_->screen().height - 130 * scale;
  engine_->input().QueuePointer({PointerEvent::Kind::Down, x, y, 0});
  engine_->input().QueuePointer({PointerEvent::Kind::Up, x, y, 0});
  Frames(1);
  EXPECT_NEAR(slider->value, -30, 0.5f);
  EXPECT_NEAR(fill(), 0.25f, 0.02f);
  EXPECT_EQ(Got(), std::vector<std::string>{"-30"});
  slider->SetValueWithoutNotify(0);
  EXPECT_FLOAT_EQ(fill(), 1.0f);
  EXPECT_FLOAT_EQ(handle->anchorMax.x, 1.0f);
  EXPECT_EQ(Got().size(), 1u);
  slider->SetValue(-80);  // clamped to the range
  EXPECT_FLOAT_EQ(slider->value, -40);
  EXPECT_FLOAT_EQ(fill(), 0.0f);
  EXPECT_EQ(Got().back(), "-40");
}

// The keys drive the topmost canvas's controls: the first press shows the focus, arrows move it by
// place, Tab in order (wrapping), Enter and Space press, left and right step a slider; none of these
// presses reaches the hero, and the focus moves on by itself when its screen closes.
TEST_F(UI, KeysMoveAFocusOverTheTopmostCanvasAndPressItsControls) {
  Key("space");
  EXPECT_EQ(Focused(), "Over");  // the only control of the front canvas
  EXPECT_TRUE(Got().empty());
  EXPECT_FALSE(Jumped());
  Key("enter");
  EXPECT_EQ(Got(), std::vector<std::string>{"over"});
  Key("pad-a");
  EXPECT_EQ(Got().size(), 2u);
  EXPECT_FALSE(Jumped());
  Got().clear();

  engine_->Find("Front")->SetActive(false);
  Frames(1);
  EXPECT_EQ(Focused(), "Under");
  struct Step {
    const char* key;
    const char* focus;
  };
  for (const Step step : {Step{"tab", "Sound"}, Step{"tab", "Volume"}, Step{"tab", "Under"}, Step{"shift-tab", "Volume"},
                          Step{"up", "Under"}, Step{"up", "Sound"}, Step{"down", "Volume"}, Step{"pad-up", "Under"},
                          Step{"left", "Volume"}, Step{"pad-rb", "Under"}, Step{"pad-rb", "Sound"}}) {
    Key(step.key);
    EXPECT_EQ(Focused(), step.focus) << step.key;
    EXPECT_FALSE(Jumped()) << step.key;
  }
  Key("space");
  EXPECT_EQ(Got(), std::vector<std::string>{"off"});
  Key("pad-rb");
  Key("right");  // on a slider, right steps the value a tenth of its range and keeps the focus
  EXPECT_EQ(Focused(), "Volume");
  EXPECT_FLOAT_EQ(engine_->Find("Volume")->GetComponent<Slider>()->value, -6);
  Key("escape");  // back is the screens' own: the focus leaves it alone
  EXPECT_EQ(Focused(), "Volume");
}

TEST_F(UI, TheFocusShowsARingAndAPointerPressHidesIt) {
  const size_t plain = engine_->GetSystem<UISystem>()->CollectDrawItems().size();
  Key("down");
  EXPECT_EQ(engine_->GetSystem<UISystem>()->CollectDrawItems().size(), plain + 4);
  EXPECT_TRUE(engine_->Find("Over")->GetComponent<Button>()->isFocused);
  Tap(800, 540);
  EXPECT_EQ(Focused(), "");
  EXPECT_FALSE(engine_->Find("Over")->GetComponent<Button>()->isFocused);
  EXPECT_EQ(engine_->GetSystem<UISystem>()->CollectDrawItems().size(), plain);
  EXPECT_EQ(Got(), std::vector<std::string>{"under"});
  Key("enter");  // the first key after the pointer shows the focus again, and presses nothing
  EXPECT_EQ(Focused(), "Over");
  EXPECT_EQ(Got().size(), 1u);
}

// A canvas may name where its focus starts; a control that cannot take it then leaves it to the first.
TEST_F(UI, TheFocusStartsOnTheCanvasesChosenControlWhileItCanTakeIt) {
  GameObject* front = engine_->Find("Front");  // lookups find only active objects
  front->SetActive(false);
  auto* back = engine_->Find("Back")->GetComponent<Canvas>();
  back->firstSelected = Ref<GameObject>(engine_->Find("Volume"));
  Key("down");  // the first key shows the focus where the screen chose
  EXPECT_EQ(Focused(), "Volume");
  Key("tab");
  EXPECT_EQ(Focused(), "Under");  // and Tab goes on from there in order

  front->SetActive(true);  // another screen over it and away again: back where the focus was
  Frames(1);
  EXPECT_EQ(Focused(), "Over");
  front->SetActive(false);
  Frames(1);
  EXPECT_EQ(Focused(), "Under");

  // Closed and opened again, a screen starts afresh on its chosen control, or on its first one while
  // the chosen one is out of reach.
  auto reopen = [&] {
    back->gameObject().SetActive(false);
    Frames(1);
    back->gameObject().SetActive(true);
    Frames(1);
  };
  reopen();
  EXPECT_EQ(Focused(), "Volume");
  engine_->Find("Volume")->GetComponent<Slider>()->interactable = false;
  reopen();
  EXPECT_EQ(Focused(), "Under");
}

// A screen covered by another gets its focus back where the player left it when it is on top again;
// if that control can no longer take the focus, its first control.
TEST_F(UI, ACoveredScreenGetsItsFocusBackWhenItIsOnTopAgain) {
  GameObject* front = engine_->Find("Front");
  front->SetActive(false);
  Key("tab");
  Key("tab");
  EXPECT_EQ(Focused(), "Sound");
  front->SetActive(true);
  Frames(1);
  EXPECT_EQ(Focused(), "Over");
  front->SetActive(false);
  Frames(1);
  EXPECT_EQ(Focused(), "Sound");  // the screen that opened over it is gone: where the player left it

  front->SetActive(true);
  Frames(1);
  engine_->Find("Sound")->GetComponent<Toggle>()->interactable = false;
  front->SetActive(false);
  Frames(1);
  EXPECT_EQ(Focused(), "Under");
}

// A heads-up display's buttons take no focus: its keys stay the hero's.
TEST_F(UI, ACanvasWithoutNavigationLeavesTheKeysToTheGame) {
  engine_->Find("Front")->GetComponent<Canvas>()->navigation = false;
  for (const char* key : {"space", "up", "pad-a"}) {
    Key(key);
    EXPECT_TRUE(Jumped()) << key;
    EXPECT_EQ(Focused(), "") << key;
  }
  EXPECT_TRUE(Got().empty());
}

// A pop-up marks its close button as its canvas's cancel control: the back key presses it, mouse user
// or not, and no screen under it reads that press. Only the topmost canvas's cancel control counts.
TEST_F(UI, TheBackKeyPressesTheTopmostCanvasesCancelControlOnly) {
  auto mark = [&](const char* name) { engine_->Find(name)->AddComponent<CancelControl>(); };
  mark("Under");
  struct Step {
    const char* what;
    std::function<void()> arrange;
    std::vector<std::string> pressed;
    bool reachesTheGame;
  };
  const Step steps[] = {
      {"a top canvas without one leaves back to the screens", [] {}, {}, true},
      {"the top canvas's cancel control", [&] { mark("Over"); }, {"over"}, false},
      {"with no control left to press, the canvas under it is the topmost",
       [&] { engine_->Find("Over")->GetComponent<Button>()->interactable = false; }, {"under"}, false},
      {"a cancel control that cannot be pressed now",
       [&] { engine_->Find("Under")->GetComponent<Button>()->interactable = false; }, {}, true},
  };
  for (const Step& step : steps) {
    step.arrange();
    Got().clear();
    Key("escape");
    EXPECT_EQ(Got(), step.pressed) << step.what;
    EXPECT_EQ(Backed(), step.reachesTheGame) << step.what;
  }
  EXPECT_EQ(Focused(), "");  // back shows no focus
}

// A canvas that comes up over the game by itself may hold off Enter, Space and A for a moment after it
// is shown: the focus shows at once, the press reaches no one, and after the moment Enter presses.
TEST_F(UI, ASubmitLockoutHoldsOffPressesRightAfterItsCanvasComesOnTop) {
  GameObject* front = engine_->Find("Front");
  front->AddComponent<SubmitLockout>().seconds = 0.5f;
  Key("down");  // the focus shows
  front->SetActive(false);
  Frames(1);
  front->SetActive(true);  // the overlay comes up
  Frames(1);
  EXPECT_EQ(Focused(), "Over");
  Key("space");
  EXPECT_TRUE(Got().empty());
  EXPECT_FALSE(Jumped());
  Frames(30);
  Key("enter");
  EXPECT_EQ(Got(), std::vector<std::string>{"over"});

  // The same hold asked of the system by a screen whose data carries none.
  Got().clear();
  engine_->GetSystem<UISystem>()->HoldSubmits(0.5f);
  Key("enter");
  EXPECT_TRUE(Got().empty());
  Frames(30);
  Key("enter");
  EXPECT_EQ(Got(), std::vector<std::string>{"over"});
}

}  // namespace
}  // namespace orv
