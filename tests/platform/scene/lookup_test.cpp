// Lookup order: the persistent scene first, then scenes in load order; depth first in creation order;
// active objects only.
#include <gtest/gtest.h>

#include "platform/scene/camera.h"
#include "support/engine_fixture.h"

namespace orv {
namespace {

struct Marker : Component {
  std::string label;
};
struct SpecialMarker : Marker {};

class Lookups : public test::EngineTest {
 protected:
  Lookups() {
    engine_->registry().Register<Marker>("Marker").Field("label", &Marker::label);
    engine_->registry().Register<SpecialMarker>("SpecialMarker").Base<Marker>();
    AddScene("level", R"({"objects": [
      {"name": "A", "tag": "T", "components": [{"type": "Marker", "label": "level-A"}],
       "children": [{"name": "Child", "tag": "T", "components": [{"type": "SpecialMarker", "label": "level-child"}]}]},
      {"name": "Hidden", "active": false, "children": [{"name": "UnderHidden", "components": [{"type": "Marker", "label": "hidden"}]}]},
      {"name": "Child", "components": [{"type": "Marker", "label": "level-second-child"}]}
    ]})");
    AddScene("overlay", R"({"objects": [
      {"name": "A", "tag": "T", "components": [{"type": "Marker", "label": "overlay-A"}]}
    ]})");
  }
  std::string LabelOf(GameObject* o) { return o ? o->GetComponent<Marker>()->label : "<none>"; }
};

TEST_F(Lookups, OrderIsPersistentThenLoadOrderThenDepthFirst) {
  engine_->sceneManager().LoadScene("level");
  Frames(1);
  engine_->sceneManager().LoadSceneAsync("overlay", LoadSceneMode::Additive);
  Frames(1);

  EXPECT_EQ(LabelOf(engine_->Find("A")), "level-A");
  // Depth first: the child of the first root comes before the second root of the same name.
  EXPECT_EQ(LabelOf(engine_->Find("Child")), "level-child");
  EXPECT_EQ(LabelOf(engine_->FindWithTag("T")), "level-A");

  auto all = engine_->FindObjectsOfType<Marker>();
  std::vector<std::string> labels;
  for (auto* m : all) labels.push_back(m->label);
  EXPECT_EQ(labels, (std::vector<std::string>{"level-A", "level-child", "level-second-child", "overlay-A"}));

  // Subclasses match a search for their base; a search for the subclass skips plain bases.
  EXPECT_EQ(engine_->FindObjectOfType<SpecialMarker>()->label, "level-child");

  // A persistent object comes before everything loaded, wherever it was made.
  GameObject& keep = engine_->CreateObject("A");
  keep.AddComponent<Marker>().label = "persistent-A";
  engine_->DontDestroyOnLoad(keep);
  EXPECT_EQ(LabelOf(engine_->Find("A")), "persistent-A");
  EXPECT_EQ(engine_->FindObjectOfType<Marker>()->label, "persistent-A");
}

TEST_F(Lookups, InactiveObjectsAndTheirChildrenAreNotFound) {
  engine_->sceneManager().LoadScene("level");
  Frames(1);
  EXPECT_EQ(engine_->Find("Hidden"), nullptr);
  EXPECT_EQ(engine_->Find("UnderHidden"), nullptr);
  for (auto* m : engine_->FindObjectsOfType<Marker>()) EXPECT_NE(m->label, "hidden");

  engine_->Find("A")->SetActive(false);
  EXPECT_EQ(LabelOf(engine_->Find("A")), "<none>");
  EXPECT_EQ(LabelOf(engine_->Find("Child")), "level-second-child");
}

TEST_F(Lookups, MainCameraIsTheFirstActiveCameraTaggedMainCamera) {
  GameObject& other = engine_->CreateObject("Other");
  other.AddComponent<Camera>();
  EXPECT_EQ(Camera::Main(*engine_), nullptr);
  GameObject& a = engine_->CreateObject("A");
  a.SetTag("MainCamera");
  auto& ca = a.AddComponent<Camera>();
  GameObject& b = engine_->CreateObject("B");
  b.SetTag("MainCamera");
  auto& cb = b.AddComponent<Camera>();
  EXPECT_EQ(Camera::Main(*engine_), &ca);
  a.SetActive(false);
  EXPECT_EQ(Camera::Main(*engine_), &cb);
}

}  // namespace
}  // namespace orv
