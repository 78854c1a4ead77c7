// Awake/Start deferral, Destroy timing and Ref emptiness, Instantiate, activation, persistence.
#include <gtest/gtest.h>

#include "support/engine_fixture.h"

namespace orv {
namespace {

// Probe components turn each hook call into a "label.Hook" line in the list that gEvents points
// to, and the Lifecycle fixture points it at its own events vector for the length of one test. The
// tests build objects by scene, template or CreateObject, step the engine with Frames, then
// compare the recorded lines or check whether a Ref has gone empty. Frame counts matter
// throughout, because loads, Start and Destroy take effect at set points of a frame. TransformMath
// uses none of this recording and makes its own Engine.
std::vector<std::string>* gEvents = nullptr;

struct Probe : Component {
  std::string label;
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void Note(const char* hook) {
    if (gEvents) gEvents->push_back(label + "." + hook);
  }
};

// Destroys itself in Awake when another one already exists: the persistent-record pattern.
struct Singleton : Component {
  // Active objects alone are found by the search, and it can return this very component, hence the
  // comparison with this. The early return keeps a later copy from being made persistent as well.
  void Awake() override {
    for (auto* s : FindObjectsOfType<Singleton>())
      if (s != this) {
        engine().Destroy(&gameObject());
        return;
      }
    engine().DontDestroyOnLoad(gameObject());
  }
};

class Lifecycle : public test::EngineTest {
 protected:
  Lifecycle() {
    gEvents = &events;
    engine_->registry().Register<Probe>("Probe").Field("label", &Probe::label);
    engine_->registry().Register<Singleton>("Singleton");
  }
  // This body runs before the events member and the base class are torn down, so a Probe hook
  // called during that teardown finds null and records nothing, instead of writing to a dead
  // vector.
  ~Lifecycle() override { gEvents = nullptr; }
  std::vector<std::string> events;
};

TEST_F(Lifecycle, AwakeAndStartWaitUntilTheObjectIsFirstActive) {
  AddScene("s", R"({"objects": [
    {"name": "On", "components": [{"type": "Probe", "label": "on"}]},
    {"name": "Off", "active": false, "components": [{"type": "Probe", "label": "off"}]}]})");
  engine_->sceneManager().LoadScene("s");
  // The load takes effect at the end of this frame, after its Start pass, so just Awake and
  // OnEnable are recorded. Start follows in the next frame.
  Frames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"on.Awake", "on.OnEnable"}));
  Frames(1);
  EXPECT_EQ(events.back(), "on.Start");

  events.clear();
  GameObject* off = nullptr;
  // Find skips inactive objects, so the scene has to be walked to reach "Off".
  engine_->ForEachObject(*engine_->activeScene(), [&](GameObject& o) {
    if (o.name() == "Off") off = &o;
  });
  ASSERT_NE(off, nullptr);
  off->SetActive(true);
  EXPECT_EQ(events, (std::vector<std::string>{"off.Awake", "off.OnEnable"}));  // at once, inside SetActive
  Frames(1);
  EXPECT_EQ(events.back(), "off.Start");

  // A second activation runs OnEnable again, never Awake or Start.
  events.clear();
  off->SetActive(false);
  off->SetActive(true);
  Frames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"off.OnDisable", "off.OnEnable"}));
}

TEST_F(Lifecycle, DestroyTakesEffectAtTheEndOfTheFrameWithChildren) {
  GameObject& parent = engine_->CreateObject("Parent");
  parent.AddComponent<Probe>().label = "parent";
  GameObject& child = engine_->CreateObject("Child", &parent.transform());
  // The label is set after AddComponent returns, so a hook that runs inside that call is recorded
  // with an empty label. The clear further down discards such lines.
  child.AddComponent<Probe>().label = "child";
  Ref<GameObject> parentRef(parent), childRef(child);
  Ref<Probe> probeRef(child.GetComponent<Probe>());

  struct DestroyInUpdate : Component {
    GameObject* target = nullptr;
    bool seenAfter = false;
    void Update() override {
      if (!target) return;
      engine().Destroy(target);
      seenAfter = engine().Find("Parent") != nullptr;  // still there for the rest of the frame
    }
  };
  GameObject& killer = engine_->CreateObject("Killer");
  auto& k = killer.AddComponent<DestroyInUpdate>();
  // The target is still null here, so this frame gets the Start calls out of the way. After the
  // clear, what remains to be recorded comes from the destruction alone.
  Frames(1);
  events.clear();
  k.target = &parent;
  Frames(1);
  EXPECT_TRUE(k.seenAfter);
  // The parent and child references must not be used from here on. The Refs can still be tested,
  // and k stays valid because its own object was not destroyed.
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(probeRef);
  // The parent gets both of its hooks before the child gets its first, so the order goes object by
  // object and not hook by hook.
  EXPECT_EQ(events, (std::vector<std::string>{"parent.OnDisable", "parent.OnDestroy", "child.OnDisable", "child.OnDestroy"}));
}

TEST_F(Lifecycle, DelayedDestroyCountsGameTime) {
  GameObject& o = engine_->CreateObject("Temp");
  Ref<GameObject> ref(o);
  engine_->time().timeScale = 0.5f;
  engine_->Destroy(&o, 1.0f);  // 1 game second = 2 real seconds at half speed
  // At half speed 119 frames of 1/60 s give 119 / 60 * 0.5 = 0.99 game seconds, just short of the
  // delay. The 120th frame reaches 1.0.
  Frames(119);
  EXPECT_TRUE(ref);
  Frames(1);
  EXPECT_FALSE(ref);

  GameObject& frozen = engine_->CreateObject("Frozen");
  Ref<GameObject> frozenRef(frozen);
  engine_->time().timeScale = 0;
  engine_->Destroy(&frozen, 0.1f);
  // Ten real seconds pass, but at scale 0 game time gains nothing, so even a delay of 0.1 is never
  // reached.
  Frames(600);
  EXPECT_TRUE(frozenRef);
}

TEST_F(Lifecycle, InstantiateRunsAwakeInsideTheCallAtTheGivenPlace) {
  WriteAsset("Resources/Prefabs/Thing.json", R"({"name": "Thing", "transform": {"rotation": 30},
    "components": [{"type": "Probe", "label": "thing"}],
    "children": [{"name": "Part", "transform": {"position": [1, 0]}}]})");
  GameObject& parent = engine_->CreateObject("Parent");
  parent.transform().SetPosition({10, 0, 0});
  // The position is in world space even though a parent is given: (12, 3, 0) less the parent's
  // (10, 0, 0) leaves the local (2, 3, 0). Passing nullopt leaves the rotation to the template.
  GameObject* t = engine_->Instantiate("Prefabs/Thing", {12, 3, 0}, std::nullopt, &parent.transform());
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(events, (std::vector<std::string>{"thing.Awake", "thing.OnEnable"}));
  EXPECT_EQ(t->transform().position(), (Vec3{12, 3, 0}));
  EXPECT_EQ(t->transform().localPosition(), (Vec3{2, 3, 0}));
  EXPECT_FLOAT_EQ(t->transform().rotation(), 30);  // the template's own rotation
  EXPECT_EQ(t->transform().parent(), &parent.transform());
  EXPECT_EQ(engine_->Find("Part")->transform().parent(), &t->transform());

  EXPECT_EQ(engine_->Instantiate("Prefabs/Missing", {0, 0, 0}), nullptr);
  EXPECT_TRUE(engine_->log().Contains("missing template \"Prefabs/Missing\""));
}

TEST_F(Lifecycle, PersistentFirstCopySurvivesReloadAndLaterCopiesDestroyThemselves) {
  AddScene("level", R"({"objects": [{"name": "Record", "components": [{"type": "Singleton"}]},
                                    {"name": "Scenery"}]})");
  engine_->sceneManager().LoadScene("level");
  Frames(1);
  Ref<GameObject> first(engine_->Find("Record"));
  ASSERT_TRUE(first);
  engine_->sceneManager().LoadScene("level");
  // Within this one frame the old scene goes, the new Record wakes, finds the persistent one and
  // destroys itself. That is why a single Singleton is counted right after it.
  Frames(1);
  EXPECT_TRUE(first);
  EXPECT_EQ(engine_->FindObjectsOfType<Singleton>().size(), 1u);
  EXPECT_EQ(engine_->Find("Record"), first.get());
  EXPECT_NE(engine_->Find("Scenery"), nullptr);
  EXPECT_TRUE(first->scene()->isPersistent());
}

TEST(TransformMath, ParentingAndRotationAround) {
  test::TempDir dir;
  EngineOptions o;
  o.assetsRoot = dir.path();
  o.echoLog = false;
  Engine engine(o);
  GameObject& p = engine.CreateObject("P");
  p.transform().SetPosition({5, 0, 0});
  p.transform().SetLocalRotation(90);
  // A local point is scaled by 2, turned by 90 degrees and then moved by (5, 0, 0) to give its
  // world position.
  p.transform().SetLocalScale({2, 2, 1});
  GameObject& c = engine.CreateObject("C");
  c.transform().SetPosition({5, 2, 0});

  ASSERT_TRUE(c.transform().SetParent(&p.transform(), true));
  const Vec3 world = c.transform().position();
  EXPECT_NEAR(world.x, 5, 1e-5);
  EXPECT_NEAR(world.y, 2, 1e-5);
  EXPECT_NEAR(c.transform().localPosition().x, 1, 1e-5);  // (0, 2) turned back by 90 and halved
  EXPECT_NEAR(c.transform().localPosition().y, 0, 1e-5);

  // Without keeping the world position, the local values stay and the object moves with the parent.
  GameObject& d = engine.CreateObject("D");
  // Local (1, 0) is scaled to (2, 0), turned to (0, 2) and moved to (5, 2), the same world point
  // as C.
  d.transform().SetLocalPosition({1, 0, 0});
  d.transform().SetParent(&p.transform(), false);
  EXPECT_NEAR(d.transform().position().x, 5, 1e-5);
  EXPECT_NEAR(d.transform().position().y, 2, 1e-5);

  // A parent cannot become the child of its own descendant.
  EXPECT_FALSE(p.transform().SetParent(&c.transform()));

  GameObject& r = engine.CreateObject("R");
  r.transform().SetPosition({2, 0, 0});
  r.transform().RotateAround({0, 0, 0}, {0, 0, 1}, 90);
  EXPECT_NEAR(r.transform().position().x, 0, 1e-5);
  EXPECT_NEAR(r.transform().position().y, 2, 1e-5);
  EXPECT_NEAR(r.transform().rotation(), 90, 1e-5);
  // Turning about the negated axis undoes the first turn, for both the position and the object's
  // own rotation.
  r.transform().RotateAround({0, 0, 0}, {0, 0, -1}, 90);
  EXPECT_NEAR(r.transform().position().x, 2, 1e-5);
  EXPECT_NEAR(r.transform().rotation(), 0, 1e-5);
}

}  // namespace
}  // namespace orv
