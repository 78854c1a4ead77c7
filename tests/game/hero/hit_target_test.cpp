// Which Enemy a hero attack reaches through the collider it touched.
#include <gtest/gtest.h>

#include "game/hero/hit_target.h"
#include "hero_fixture.h"

namespace orv::test {
namespace {

// Builds one small object tree per table row, asks HitTarget about the box on it, and checks that
// an Enemy comes back only when the row expects one, and that it is the one the row added. The
// rows share one loaded level, so each destroys its tree before the next.
class HitTargetTest : public HeroTest {};

TEST_F(HitTargetTest, FindsTheEnemyOnTheColliderItsBodyOrAParentOnlyForEnemyAndBossTags) {
  struct Row {
    const char* layout;  // where the Enemy sits relative to the touched collider
    const char* tag;
    bool found;
  };
  const Row rows[] = {
      {"own", "Enemy", true},     {"own", "Boss", true},       {"body", "Boss", true},
      {"parent", "Boss", true},   {"none", "Boss", false},     {"own", "Obstracle", false},
      {"own", "Hero", false},     {"own", "Untagged", false},
  };
  LoadLevel();
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.layout) + " " + r.tag);
    const std::string layout = r.layout;
    GameObject& root = engine_->CreateObject("Root");
    root.transform().SetPosition({-10, 3, 0});
    GameObject& part = layout == "own" ? root : engine_->CreateObject("HitBox", &root.transform());
    part.SetTag(r.tag);
    // Only this layout puts a body on the root, so the child's box belongs to a Rigidbody2D on
    // another object; kinematic keeps gravity from moving it.
    if (layout == "body") root.AddComponent<Rigidbody2D>().bodyType = RigidbodyType2D::Kinematic;
    auto& box = part.AddComponent<BoxCollider2D>();
    box.isTrigger = true;
    RecordingEnemy* enemy = layout == "none" ? nullptr : &root.AddComponent<RecordingEnemy>();
    Frames(1);
    Enemy* hit = HitTarget(box);
    EXPECT_EQ(hit != nullptr, r.found);
    if (r.found) { EXPECT_EQ(hit, enemy); }
    engine_->Destroy(&root);
    Frames(1);
  }
}

}  // namespace
}  // namespace orv::test
