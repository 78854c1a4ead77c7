/*
 * Turns scene components into Box2D bodies and fixtures and carries their state both ways. An
 * enlisted component gets a record that waits, counted by pendingCount, until Reconcile builds its
 * Box2D side; after that, each fixed step compares the component with what the record last applied
 * and sends on the differences. The bodies and colliders lists own the records, while components,
 * Box2D user data and other records point to them raw, so those links have to be cut before a
 * record is erased. A collider with no Rigidbody2D at or above it hangs on a kinematic follower
 * body. The step order matters: Reconcile, Step, WriteBack, Dispatch.
 */
#include "platform/physics/physics_world.h"

#include <type_traits>
#include <typeinfo>

#include <algorithm>

#include "platform/physics/internal/world_state.h"
#include "platform/scene/engine.h"

namespace orv {

using detail::BodyRecord;
using detail::ColliderRecord;

namespace {

// Anything that is neither Kinematic nor Static becomes dynamic.
b2BodyType ToBox2D(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: return b2_staticBody;
    default: return b2_dynamicBody;
  }
}

// Destroys the record, so r must not be used afterwards. The other records sit behind their own
// unique_ptr and keep their addresses when the vector closes the gap, which the raw pointers to
// them rely on.
template <class T>
void EraseRecord(std::vector<std::unique_ptr<T>>& list, const T* r) {
  auto it = std::find_if(list.begin(), list.end(), [r](const auto& p) { return p.get() == r; });
  if (it != list.end()) list.erase(it);
}

}  // namespace

// ---- the world ---------------------------------------------------------------------------------

PhysicsWorld::Impl::Impl(Engine& e, PhysicsSettings s) : engine(e), settings(s) { NewWorld(); }

PhysicsWorld::Impl::~Impl() {
  // Components may outlive the world (a test dropping the system first): they must not reach back.
  for (auto& b : bodies)
    if (b->rigidbody) b->rigidbody->record_ = nullptr;
  for (auto& c : colliders) c->collider->record_ = nullptr;
  world.reset();
}

// Assigning the new world destroys the old one with all its bodies and fixtures, so pointers into
// it must be cleared first, as OnSingleLoad does. The listener is set per world and has to be
// given again.
void PhysicsWorld::Impl::NewWorld() {
  world = std::make_unique<b2World>(b2Vec2(settings.gravity.x, settings.gravity.y));
  world->SetContactListener(this);
  world->SetAllowSleeping(true);
}

PhysicsWorld::PhysicsWorld(Engine& engine, PhysicsSettings settings)
    : impl_(std::make_unique<Impl>(engine, settings)) {}

// Defined here because unique_ptr needs the complete Impl to destroy it, and the header only
// declares that type.
PhysicsWorld::~PhysicsWorld() = default;

const PhysicsSettings& PhysicsWorld::settings() const { return impl_->settings; }

void PhysicsWorld::SetSettings(const PhysicsSettings& s) {
  impl_->settings = s;
  impl_->world->SetGravity({s.gravity.x, s.gravity.y});
  // A new matrix changes no layer number, so SyncCollider would notice nothing without this flag.
  // Reconcile clears it once the collider pass is done.
  impl_->filtersDirty = true;
}

int PhysicsWorld::bodyCount() const { return impl_->world->GetBodyCount(); }

void PhysicsWorld::OnSingleLoad() {
  // The old scenes are gone; what survives (the persistent scene) joins a fresh world in lookup
  // order before the next step. Pairs already reported stay reported: if they touch again in the new
  // world nothing is sent, and if they do not, their exits come after that step.
  Impl& w = *impl_;
  for (auto& c : w.colliders) {
    c->fixture = nullptr;
    c->body = nullptr;
    c->hasBuilt = false;
    // pendingCount must equal the number of records with pending set, so one that is already
    // waiting is not counted again.
    if (!c->pending) {
      c->pending = true;
      ++w.pendingCount;
    }
  }
  std::vector<std::unique_ptr<BodyRecord>> keep;
  for (auto& b : w.bodies) {
    if (!b->rigidbody) continue;  // followers are made again for the colliders that need them
    // The last velocity stays in the Rigidbody2D and CreateBody hands it to the new body, so a
    // surviving object keeps its motion.
    b->body = nullptr;
    b->colliders.clear();
    if (!b->pending) {
      b->pending = true;
      ++w.pendingCount;
    }
    keep.push_back(std::move(b));
  }
  w.bodies = std::move(keep);
  w.followers.clear();
  w.touching.clear();
  w.queue.clear();
  w.NewWorld();
}

// ---- components joining and leaving -------------------------------------------------------------

void PhysicsWorld::Impl::EnlistBody(Rigidbody2D& rb) {
  if (rb.record_) return;
  // No Box2D body is made yet: CreateBody reads the fields when the record's turn comes, so values
  // set in between still count.
  auto r = std::make_unique<BodyRecord>();
  r->world = this;
  r->object = &rb.gameObject();
  r->rigidbody = &rb;
  rb.record_ = r.get();
  bodies.push_back(std::move(r));
  ++pendingCount;
}

void PhysicsWorld::Impl::WithdrawBody(Rigidbody2D& rb) {
  BodyRecord* r = rb.record_;
  if (!r) return;
  // Its colliders look for another body before the next step; the contacts that end with this body
  // are settled after that step, so a collider that keeps touching reports nothing.
  for (ColliderRecord* c : r->colliders) {
    // DestroyBody below frees the fixtures along with the body, so the pointers are only dropped
    // here. An attached collider is never pending, hence the count goes up without a check.
    c->fixture = nullptr;
    c->body = nullptr;
    c->hasBuilt = false;
    c->pending = true;
    ++pendingCount;
  }
  r->colliders.clear();
  if (r->body) {
    world->DestroyBody(r->body);
  } else if (r->pending) {
    // This record never got a body, or lost it in OnSingleLoad, and is still counted as waiting.
    --pendingCount;
  }
  rb.record_ = nullptr;
  EraseRecord(bodies, r);
}

void PhysicsWorld::Impl::EnlistCollider(Collider2D& c) {
  if (c.record_) return;
  auto r = std::make_unique<ColliderRecord>();
  r->world = this;
  r->collider = &c;
  r->ref.Reset(&c);
  // Ids rise in creation order. OverlapCircle picks its result by them, and the keys of delivered
  // are packed from two of them.
  r->id = nextColliderId++;
  c.record_ = r.get();
  colliders.push_back(std::move(r));
  ++pendingCount;
}

void PhysicsWorld::Impl::WithdrawCollider(Collider2D& c, bool silent) {
  ColliderRecord* r = c.record_;
  if (!r) return;
  c.record_ = nullptr;
  if (r->body) {
    // A follower goes with its last collider, so only a Rigidbody2D's body is looked at afterwards.
    BodyRecord* rigid = r->body->rigidbody ? r->body : nullptr;
    // Box2D ends a fixture's contacts while destroying it, and the fixture's user data points to
    // this record, so the record is erased only after the detach.
    DetachFixture(*r);
    if (rigid) ApplyMass(*rigid);
  } else if (r->pending) {
    --pendingCount;
  }
  const uint32_t id = r->id;
  EraseRecord(colliders, r);
  if (silent) {
    // A key holds one collider id in each 32-bit half. With 3 in the high half and 7 in the low
    // half, the entry goes when either collider 3 or collider 7 leaves.
    for (auto it = delivered.begin(); it != delivered.end();)
      it = ((it->first >> 32) == id || (it->first & 0xFFFFFFFFu) == id) ? delivered.erase(it) : std::next(it);
  } else {
    // The collider still exists (OnDisable, OnDestroy), so receivers can be given it as `other`.
    FlushGoing(id);
  }
}

void PhysicsWorld::Impl::RefreshCollider(Collider2D& c) {
  ColliderRecord* r = c.record_;
  // A waiting collider needs nothing here: its fixture will be built from the fields as they are
  // when it is attached.
  if (!r || r->pending || !r->body) return;
  BuildFixture(*r);
  ApplyMass(*r->body);
}

// ---- before the step ------------------------------------------------------------------------------

void PhysicsWorld::Impl::Reconcile() {
  // New records come first, so that the passes below already find their bodies. Records whose
  // object is not active are not visited and stay pending, which is why those passes skip them.
  if (pendingCount > 0) CreatePending();
  for (size_t i = 0; i < bodies.size(); ++i) {
    BodyRecord& b = *bodies[i];
    if (b.pending) continue;
    if (b.rigidbody) {
      SyncRigidbody(b);
    } else {
      FollowTransform(b);
    }
  }
  // Runs after the body pass and may add or drop followers in bodies, so it cannot be folded into
  // a loop over that list.
  for (size_t i = 0; i < colliders.size(); ++i)
    if (!colliders[i]->pending) SyncCollider(*colliders[i]);
  filtersDirty = false;
  for (auto& b : bodies) {
    if (b->pending || !b->body) continue;
    // The mass has to be right before an impulse is applied, since Box2D divides by it: an impulse
    // of 10 on a mass of 2 adds a speed of 5. A body that is still pending keeps its forces and
    // impulses until it exists.
    if (b->massDirty) ApplyMass(*b);
    if (b->pendingForce.x != 0 || b->pendingForce.y != 0) b->body->ApplyForceToCenter(b->pendingForce, true);
    if (b->pendingImpulse.x != 0 || b->pendingImpulse.y != 0)
      b->body->ApplyLinearImpulseToCenter(b->pendingImpulse, true);
    b->pendingForce.SetZero();
    b->pendingImpulse.SetZero();
  }
}

void PhysicsWorld::Impl::CreatePending() {
  // Lookup order, parents before children, so the same scene always builds the same world.
  engine.ForEachActiveObject([&](GameObject& o) {
    // Bodies before colliders on the same object: BodyFor passes over a pending Rigidbody2D, and
    // the collider would end up on a follower or an ancestor's body.
    for (const auto& comp : o.components())
      if (auto* rb = dynamic_cast<Rigidbody2D*>(comp.get()); rb && rb->record_ && rb->record_->pending)
        CreateBody(*rb->record_);
    for (const auto& comp : o.components())
      if (auto* col = dynamic_cast<Collider2D*>(comp.get()); col && col->record_ && col->record_->pending) {
        BodyRecord* body = BodyFor(*col);
        AttachCollider(*col->record_, body ? *body : FollowerFor(o));
      }
    return pendingCount > 0;
  });
}

void PhysicsWorld::Impl::CreateBody(BodyRecord& r) {
  const Rigidbody2D& rb = *r.rigidbody;
  const Transform& t = r.object->transform();
  const Vec3 p = t.position();
  const float rot = t.rotation();
  b2BodyDef def;
  def.type = ToBox2D(rb.bodyType);
  def.position.Set(p.x, p.y);
  def.angle = rot * kDegToRad;
  def.linearVelocity.Set(rb.velocity_.x, rb.velocity_.y);
  def.gravityScale = rb.gravityScale;
  def.fixedRotation = rb.freezeRotation;
  def.bullet = rb.isBullet;
  def.enabled = rb.simulated;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&r);
  r.body = world->CreateBody(&def);
  r.pending = false;
  --pendingCount;
  // Remembers what the body was made with, so SyncRigidbody sends only later changes.
  r.applied = {rb.bodyType, rb.mass, rb.gravityScale, rb.freezeRotation, rb.simulated, rb.isBullet, rb.velocity_};
  // The written pose is kept as the Transform gave it, in degrees, because FollowTransform
  // compares exactly. A value converted to radians and back could differ by rounding and look like
  // a move by hand.
  r.writtenPosition = p.xy();
  r.writtenRotation = rot;
  r.prevPosition = r.currPosition = r.shownPosition = r.body->GetPosition();
  r.prevAngle = r.currAngle = r.shownAngle = r.body->GetAngle();
  r.massDirty = true;
}

namespace {

// Rigidbody2D is final, so comparing the exact type says the same as a dynamic_cast at a fraction of
// its cost; BodyFor runs for every collider in every step.
Rigidbody2D* AsRigidbody(Component* c) {
  // The typeid test matches the exact type only and would miss a derived class, so the build stops
  // if Rigidbody2D is no longer final.
  static_assert(std::is_final_v<Rigidbody2D>);
  return typeid(*c) == typeid(Rigidbody2D) ? static_cast<Rigidbody2D*>(c) : nullptr;
}

}  // namespace

// Walks from the collider's own object up through its parents and returns the first body that is
// enlisted and already created. Null means the caller must use a follower.
BodyRecord* PhysicsWorld::Impl::BodyFor(Collider2D& c) {
  for (Transform* t = &c.transform(); t; t = t->parent())
    for (const auto& comp : t->gameObject().components())
      if (auto* rb = AsRigidbody(comp.get()); rb && rb->record_ && !rb->record_->pending) return rb->record_;
  return nullptr;
}

// One follower serves all colliders of an object that have no Rigidbody2D. It is created at once,
// never pending, and DetachFixture drops it with its last collider.
BodyRecord& PhysicsWorld::Impl::FollowerFor(GameObject& o) {
  if (auto it = followers.find(&o); it != followers.end()) return *it->second;
  auto r = std::make_unique<BodyRecord>();
  r->world = this;
  r->object = &o;
  const Vec3 p = o.transform().position();
  const float rot = o.transform().rotation();
  b2BodyDef def;
  def.type = b2_kinematicBody;
  def.position.Set(p.x, p.y);
  def.angle = rot * kDegToRad;
  def.userData.pointer = reinterpret_cast<uintptr_t>(r.get());
  r->body = world->CreateBody(&def);
  r->pending = false;
  r->writtenPosition = p.xy();
  r->writtenRotation = rot;
  BodyRecord& ref = *r;
  followers[&o] = r.get();
  bodies.push_back(std::move(r));
  return ref;
}

void PhysicsWorld::Impl::DropBody(BodyRecord& r) {
  if (r.body) world->DestroyBody(r.body);
  // The map holds a raw pointer to the record, and its key is read from the record, so this entry
  // goes before the record does.
  if (!r.rigidbody) followers.erase(r.object);
  EraseRecord(bodies, &r);
}

void PhysicsWorld::Impl::SyncRigidbody(BodyRecord& r) {
  Rigidbody2D& rb = *r.rigidbody;
  auto& a = r.applied;
  b2Body* b = r.body;
  if (rb.bodyType != a.bodyType) {
    b->SetType(ToBox2D(rb.bodyType));
    // Box2D recomputes the mass from the shapes when the type or the fixed rotation changes, so
    // the Rigidbody2D's own mass has to be applied again.
    r.massDirty = true;
  }
  if (rb.simulated != a.simulated) b->SetEnabled(rb.simulated);
  if (rb.gravityScale != a.gravityScale) b->SetGravityScale(rb.gravityScale);
  if (rb.freezeRotation != a.freezeRotation) {
    b->SetFixedRotation(rb.freezeRotation);
    r.massDirty = true;
  }
  if (rb.isBullet != a.isBullet) b->SetBullet(rb.isBullet);
  if (rb.mass != a.mass) r.massDirty = true;
  // WriteBack stores the same velocity on both sides, so a difference here means the component's
  // value was set since. Waking is explicit because Box2D does not wake a body for a zero
  // velocity.
  if (rb.velocity_ != a.velocity) {
    b->SetLinearVelocity({rb.velocity_.x, rb.velocity_.y});
    b->SetAwake(true);
  }
  a = {rb.bodyType, rb.mass, rb.gravityScale, rb.freezeRotation, rb.simulated, rb.isBullet, rb.velocity_};
  FollowTransform(r);
}

void PhysicsWorld::Impl::FollowTransform(BodyRecord& r) {
  // A Transform that differs from the pose last written was moved by hand (or is a follower's):
  // the body jumps there, keeping its velocity.
  const Transform& t = r.object->transform();
  const Vec3 p = t.position();
  const float rot = t.rotation();
  if (p.x == r.writtenPosition.x && p.y == r.writtenPosition.y && rot == r.writtenRotation) return;
  r.body->SetTransform({p.x, p.y}, rot * kDegToRad);
  r.body->SetAwake(true);
  r.writtenPosition = p.xy();
  r.writtenRotation = rot;
  // Every stored pose jumps too, so interpolation does not sweep across the gap: from 2 to 10 with
  // alpha 0.5 it would otherwise show 6.
  r.prevPosition = r.currPosition = r.shownPosition = r.body->GetPosition();
  r.prevAngle = r.currAngle = r.shownAngle = r.body->GetAngle();
}

void PhysicsWorld::Impl::SyncCollider(ColliderRecord& r) {
  GameObject& o = r.collider->gameObject();
  BodyRecord* want = BodyFor(*r.collider);
  // A collider already on a follower keeps it, which saves the map lookup in each step.
  if (!want) want = (r.body && !r.body->rigidbody) ? r.body : &FollowerFor(o);
  if (want != r.body) {
    // Re-parented, or a Rigidbody2D came or went above it: the shape moves to the other body.
    DetachFixture(r);  // marks the old body's mass for an update (or drops an emptied follower)
    AttachCollider(r, *want);
    return;
  }
  // Any difference in shape, offset, scale, material, trigger flag or place on the body rebuilds
  // the whole fixture, and BuildFixture reads the layer as well. It records the description even
  // when the shape is rejected, so the error is logged once per change and not in every step.
  if (!r.hasBuilt || !(Describe(r) == r.built)) {
    BuildFixture(r);
    return;
  }
  const int layer = o.layer();
  if (layer != r.layer || filtersDirty) {
    r.layer = layer;
    if (r.fixture) {
      r.fixture->SetFilterData(FilterFor(layer));
      r.body->body->SetAwake(true);  // a new layer's contacts must be found even at rest
    }
  }
}

void PhysicsWorld::Impl::AttachCollider(ColliderRecord& r, BodyRecord& body) {
  r.body = &body;
  body.colliders.push_back(&r);
  if (r.pending) {
    r.pending = false;
    --pendingCount;
  }
  BuildFixture(r);
}

void PhysicsWorld::Impl::DetachFixture(ColliderRecord& r) {
  BodyRecord* b = r.body;
  if (r.fixture && b && b->body) b->body->DestroyFixture(r.fixture);
  r.fixture = nullptr;
  r.hasBuilt = false;
  r.body = nullptr;
  if (!b) return;
  b->colliders.erase(std::remove(b->colliders.begin(), b->colliders.end(), &r), b->colliders.end());
  b->massDirty = true;
  // May destroy the old body's record, so callers must not touch a follower after this call.
  if (!b->rigidbody && b->colliders.empty()) DropBody(*b);
}

// ---- the step ---------------------------------------------------------------------------------------

void PhysicsWorld::OnFixedStep(float dt) {
  Impl& w = *impl_;
  w.Reconcile();
  // Taken after Reconcile and before Step, so prev and curr are the two ends of this step for
  // OnAfterFixedSteps.
  for (auto& b : w.bodies) {
    b->prevPosition = b->currPosition;
    b->prevAngle = b->currAngle;
  }
  w.world->Step(dt, kVelocityIterations, kPositionIterations);
  w.WriteBack();
  // Comes after Step, during which Box2D is locked against adding or removing bodies and fixtures,
  // and after WriteBack, so the objects already have their new poses.
  w.Dispatch();
}

void PhysicsWorld::Impl::WriteBack() {
  for (auto& rec : bodies) {
    BodyRecord& r = *rec;
    if (!r.rigidbody || !r.body) continue;
    b2Body* b = r.body;
    if (b->GetType() == b2_staticBody || !b->IsEnabled()) continue;
    const b2Vec2 v = b->GetLinearVelocity();
    // Both copies are set together; otherwise SyncRigidbody would take the simulation's own result
    // for a new velocity and wake the body in every step.
    r.rigidbody->velocity_ = r.applied.velocity = {v.x, v.y};
    r.currPosition = b->GetPosition();
    r.currAngle = b->GetAngle();
    Show(r, r.currPosition, r.currAngle);
  }
}

void PhysicsWorld::Impl::Show(BodyRecord& r, b2Vec2 p, float angle) {
  // Only what changed is written, so a resting body's Transform is left exactly as it is.
  const bool moved = p != r.shownPosition;
  const bool turned = angle != r.shownAngle;
  if (!moved && !turned) return;
  Transform& t = r.object->transform();
  if (moved) t.SetPosition({p.x, p.y, t.position().z});
  if (turned) t.SetRotation(angle * kRadToDeg);
  r.shownPosition = p;
  r.shownAngle = angle;
  // Read back from the Transform instead of copied from p and angle, so rounding in the conversion
  // is not mistaken for a move by hand.
  r.writtenPosition = t.position().xy();
  r.writtenRotation = t.rotation();
}

void PhysicsWorld::OnAfterFixedSteps(float alpha) {
  for (auto& rec : impl_->bodies) {
    BodyRecord& r = *rec;
    if (!r.rigidbody || !r.rigidbody->interpolate || !r.body) continue;
    if (r.body->GetType() == b2_staticBody || !r.body->IsEnabled()) continue;
    // A move by hand since the last write (in a frame without a fixed step) is a jump, not a pose to
    // paint over.
    impl_->FollowTransform(r);
    // Changes only the Transform; the body stays at currPosition. With prev 2, curr 4 and alpha
    // 0.25 the object shows 2.5, and since Show records that as written, the next Reconcile does
    // not pull the body back to it.
    impl_->Show(r, r.prevPosition + alpha * (r.currPosition - r.prevPosition),
                r.prevAngle + alpha * (r.currAngle - r.prevAngle));
  }
}

// ---- queries ----------------------------------------------------------------------------------------

std::optional<RaycastHit2D> PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float distance, uint32_t mask) const {
  const float len = direction.Length();
  if (len <= 0 || distance <= 0) return std::nullopt;
  const Vec2 d = direction / len;
  struct Closest : b2RayCastCallback {
    uint32_t mask = 0;
    b2Fixture* hit = nullptr;
    b2Vec2 point, normal;
    float fraction = 1;
    float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fr) override {
      // Returning -1 makes Box2D ignore this fixture and go on. Returning the fraction below cuts
      // the ray there, so later reports can only be nearer and the last one kept is the closest.
      if (f->IsSensor() || !(f->GetFilterData().categoryBits & mask)) return -1;
      hit = f;
      point = p;
      normal = n;
      fraction = fr;
      return fr;
    }
  } cb;
  cb.mask = mask;
  const b2Vec2 p1(origin.x, origin.y), p2(origin.x + d.x * distance, origin.y + d.y * distance);
  // Box2D needs a ray of some length, and a very short distance can vanish in float rounding: 1000
  // + 0.00001 is still 1000.
  if (p1 == p2) return std::nullopt;
  impl_->world->RayCast(&cb, p1, p2);
  if (!cb.hit) return std::nullopt;
  auto* rec = reinterpret_cast<ColliderRecord*>(cb.hit->GetUserData().pointer);
  // The ray is exactly distance long, so a fraction of 0.25 over a distance of 20 is a hit at 5.
  return RaycastHit2D{rec->collider, {cb.point.x, cb.point.y}, {cb.normal.x, cb.normal.y}, cb.fraction * distance};
}

Collider2D* PhysicsWorld::OverlapCircle(Vec2 center, float radius, uint32_t mask) const {
  if (radius <= 0) return nullptr;
  b2CircleShape circle;
  circle.m_radius = radius;
  const b2Transform at(b2Vec2(center.x, center.y), b2Rot(0));
  struct Query : b2QueryCallback {
    const b2CircleShape* circle;
    const b2Transform* at;
    uint32_t mask;
    ColliderRecord* best = nullptr;
    bool ReportFixture(b2Fixture* f) override {
      if (!(f->GetFilterData().categoryBits & mask)) return true;
      auto* rec = reinterpret_cast<ColliderRecord*>(f->GetUserData().pointer);
      // The tree reports fixtures in no useful order, so the lowest id wins: if 9 and then 4
      // overlap, the result is 4. A higher id is skipped before the costlier overlap test.
      if (best && best->id < rec->id) return true;
      // A chain has one child per edge, and touching any one of them is enough. The exact test is
      // needed because the query only compares bounding boxes.
      for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i)
        if (b2TestOverlap(circle, 0, f->GetShape(), i, *at, f->GetBody()->GetTransform())) {
          best = rec;
          break;
        }
      return true;
    }
  } q;
  q.circle = &circle;
  q.at = &at;
  q.mask = mask;
  b2AABB box;
  box.lowerBound.Set(center.x - radius, center.y - radius);
  box.upperBound.Set(center.x + radius, center.y + radius);
  impl_->world->QueryAABB(&q, box);
  return q.best ? q.best->collider : nullptr;
}

int PhysicsLayer(Engine& engine, std::string_view name) {
  const PhysicsWorld* world = engine.GetSystem<PhysicsWorld>();
  return world ? world->settings().LayerNamed(name) : -1;
}

void SetPhysicsLayer(GameObject& object, std::string_view name) {
  const int layer = PhysicsLayer(object.engine(), name);
  if (layer < 0) {
    object.engine().log().Error("\"" + object.name() + "\" stays on layer " + std::to_string(object.layer()) +
                                ": the physics settings name no layer \"" + std::string(name) + "\"");
    return;
  }
  // An existing fixture gets its new filter in the next Reconcile, when SyncCollider sees that the
  // layer changed.
  object.SetLayer(layer);
}

}  // namespace orv
