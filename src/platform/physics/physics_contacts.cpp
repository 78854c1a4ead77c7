// Contact events: Box2D's callbacks only record which pairs touch; after the step (and at once when a
// collider leaves) the differences between what touches and what receivers were told are settled.
#include <algorithm>
#include <exception>

#include "platform/physics/collision_2d.h"
#include "platform/physics/internal/world_state.h"
#include "platform/scene/engine.h"

namespace orv {

using detail::ColliderRecord;

namespace {

uint64_t PairKey(uint32_t a, uint32_t b) {
  if (a > b) std::swap(a, b);
  return (static_cast<uint64_t>(a) << 32) | b;
}

bool Involves(uint64_t key, uint32_t id) { return (key >> 32) == id || (key & 0xFFFFFFFFu) == id; }

ColliderRecord* RecordOf(b2Fixture* f) { return reinterpret_cast<ColliderRecord*>(f->GetUserData().pointer); }

}  // namespace

void PhysicsWorld::Impl::BeginContact(b2Contact* contact) {
  ColliderRecord* ra = RecordOf(contact->GetFixtureA());
  ColliderRecord* rb = RecordOf(contact->GetFixtureB());
  if (!ra || !rb) return;
  const uint64_t key = PairKey(ra->id, rb->id);
  Touch& t = touching[key];
  if (t.count++ == 0) {
    const bool flip = ra->id > rb->id;  // the pair's first side is the lower id
    t.a = flip ? rb->ref : ra->ref;
    t.b = flip ? ra->ref : rb->ref;
    t.sensor = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
    t.points.clear();
    t.normal = {};
    t.relativeVelocity = {};
    if (!t.sensor) {
      b2WorldManifold wm;
      contact->GetWorldManifold(&wm);
      const int n = contact->GetManifold()->pointCount;
      t.normal = flip ? Vec2{-wm.normal.x, -wm.normal.y} : Vec2{wm.normal.x, wm.normal.y};
      for (int i = 0; i < n; ++i) t.points.push_back({wm.points[i].x, wm.points[i].y});
      const b2Vec2 at = n > 0 ? wm.points[0] : contact->GetFixtureA()->GetBody()->GetPosition();
      const b2Vec2 va = contact->GetFixtureA()->GetBody()->GetLinearVelocityFromWorldPoint(at);
      const b2Vec2 vb = contact->GetFixtureB()->GetBody()->GetLinearVelocityFromWorldPoint(at);
      const b2Vec2 rel = flip ? va - vb : vb - va;
      t.relativeVelocity = {rel.x, rel.y};
    }
  }
  queue.push_back(key);
}

void PhysicsWorld::Impl::EndContact(b2Contact* contact) {
  ColliderRecord* ra = RecordOf(contact->GetFixtureA());
  ColliderRecord* rb = RecordOf(contact->GetFixtureB());
  if (!ra || !rb) return;
  const uint64_t key = PairKey(ra->id, rb->id);
  auto it = touching.find(key);
  if (it == touching.end()) return;
  if (--it->second.count <= 0) touching.erase(it);
  queue.push_back(key);
}

void PhysicsWorld::Impl::Dispatch() {
  // Handlers may add records (a collider deactivated in a handler); they are settled in this pass.
  for (size_t i = 0; i < queue.size(); ++i) {
    const uint64_t key = queue[i];
    Settle(key);
  }
  queue.clear();
}

void PhysicsWorld::Impl::FlushGoing(uint32_t id) {
  std::vector<uint64_t> keys;
  for (const auto& [key, _] : delivered)
    if (Involves(key, id)) keys.push_back(key);
  std::sort(keys.begin(), keys.end());  // a fixed order, whatever the map's
  for (uint64_t key : keys) Settle(key);
}

void PhysicsWorld::Impl::Settle(uint64_t key) {
  // State is updated before any handler runs, so a handler that causes another settle of the same
  // pair finds nothing left to say.
  if (auto d = delivered.find(key); d != delivered.end()) {
    auto t = touching.find(key);
    if (t == touching.end() || t->second.sensor != d->second.sensor) {
      const Delivered old = std::move(d->second);
      delivered.erase(d);
      if (old.sensor) Deliver(old, /*enter=*/false, nullptr);
    }
  }
  auto t = touching.find(key);
  if (t == touching.end() || delivered.count(key)) return;
  const Touch touch = t->second;
  if (!touch.a || !touch.b) return;
  Delivered d;
  d.sensor = touch.sensor;
  d.a = touch.a;
  d.b = touch.b;
  auto receivers = [](Collider2D& c, Ref<GameObject>* out) {
    out[0].Reset(&c.gameObject());
    if (ColliderRecord* r = c.record_; r && r->body && r->body->object != &c.gameObject()) out[1].Reset(r->body->object);
  };
  receivers(*touch.a, d.receiversA);
  receivers(*touch.b, d.receiversB);
  delivered[key] = d;
  Deliver(d, /*enter=*/true, &touch);
}

void PhysicsWorld::Impl::Deliver(const Delivered& d, bool enter, const Touch* touch) {
  // One side: its receivers hear about `other`, every awoken component, enabled or not. Enters reach
  // active objects only; an exit reaches whoever heard the enter, even if it has just been
  // deactivated (so counts stay balanced), unless it is being destroyed.
  auto side = [&](const Ref<GameObject>* receivers, const Ref<Collider2D>& own, const Ref<Collider2D>& other,
                  bool lowerSide) {
    for (int k = 0; k < 2; ++k) {
      GameObject* o = receivers[k].get();
      if (!o) continue;
      const size_t count = o->components().size();
      for (size_t i = 0; i < count && i < o->components().size(); ++i) {
        if ((enter && !o->activeInHierarchy()) || o->isDestroying() || !other || !own) break;
        Component* c = o->components()[i].get();
        if (!c->hasAwoken()) continue;
        try {
          if (d.sensor) {
            enter ? c->OnTriggerEnter2D(*other) : c->OnTriggerExit2D(*other);
          } else if (enter && touch) {
            std::vector<ContactPoint2D> points;
            const Vec2 n = lowerSide ? -touch->normal : touch->normal;  // toward the receiver
            for (Vec2 p : touch->points) points.push_back({p, n});
            const Vec2 rel = lowerSide ? touch->relativeVelocity : -touch->relativeVelocity;
            Collision2D collision(*other, *own, other->attachedRigidbody(), rel, std::move(points));
            c->OnCollisionEnter2D(collision);
          }
        } catch (const std::exception& e) {
          const char* hook = d.sensor ? (enter ? "OnTriggerEnter2D" : "OnTriggerExit2D") : "OnCollisionEnter2D";
          engine.log().Error(std::string("Exception in ") + (c->typeName().empty() ? "component" : c->typeName()) +
                             "." + hook + " on \"" + o->name() + "\": " + e.what());
        }
      }
    }
  };
  side(d.receiversA, d.a, d.b, true);
  side(d.receiversB, d.b, d.a, false);
}

}  // namespace orv
