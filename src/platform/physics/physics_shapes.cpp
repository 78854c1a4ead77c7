// Building a collider's fixture: its outline placed in the body's frame, checked before Box2D sees
// it (Box2D silently replaces a bad polygon by a box, or divides by a zero area).
#include <algorithm>
#include <cmath>
#include <string>

#include "platform/physics/internal/world_state.h"
#include "platform/scene/engine.h"

namespace orv {

using detail::BodyRecord;
using detail::ColliderRecord;

namespace {

// Box2D welds points closer than this; shapes smaller than it are not shapes.
constexpr float kMinLength = 2 * b2_linearSlop;

float Cross(b2Vec2 a, b2Vec2 b, b2Vec2 c) { return b2Cross(b - a, c - a); }

// A polygon Box2D can take as it is: 3..8 points, edges of some length, convex, with an area.
std::string CheckPolygon(const std::vector<b2Vec2>& p) {
  const size_t n = p.size();
  if (n < 3 || n > b2_maxPolygonVertices) return "expected 3 to 8 points";
  float sign = 0;
  for (size_t i = 0; i < n; ++i) {
    if (b2Distance(p[i], p[(i + 1) % n]) < kMinLength) return "two neighbouring points are too close";
    const float c = Cross(p[i], p[(i + 1) % n], p[(i + 2) % n]);
    if (std::fabs(c) < b2_epsilon) return "three points lie on a line";
    if (sign == 0) sign = c;
    if ((c > 0) != (sign > 0)) return "the outline is not convex";
  }
  return {};
}

}  // namespace

ColliderRecord::Built PhysicsWorld::Impl::Describe(const ColliderRecord& r) const {
  ColliderRecord::Built b;
  const Collider2D& c = *r.collider;
  b.shape = c.shape();
  b.offset = c.offset;
  b.isTrigger = c.isTrigger;
  b.friction = c.friction;
  b.bounciness = c.bounciness;
  const Transform& ct = c.transform();
  const Vec3 s = ct.lossyScale();
  b.scale = {s.x, s.y};
  if (r.body && r.body->object != &c.gameObject()) {
    // A part of another object's body: placed by where it sits relative to that object.
    const Transform& bt = r.body->object->transform();
    const float bodyRotation = bt.rotation();
    b.relPosition = Rotate(ct.position().xy() - bt.position().xy(), -bodyRotation);
    b.relRotation = ct.rotation() - bodyRotation;
  }
  return b;
}

b2Filter PhysicsWorld::Impl::FilterFor(int layer) const {
  // Layers beyond the matrix (16..31) act as the default layer.
  if (layer < 0 || layer >= kPhysicsLayerCount) layer = 0;
  b2Filter f;
  f.categoryBits = static_cast<uint16>(1u << layer);
  f.maskBits = settings.masks[static_cast<size_t>(layer)];
  f.groupIndex = 0;
  return f;
}

void PhysicsWorld::Impl::BuildFixture(ColliderRecord& r) {
  BodyRecord* body = r.body;
  if (!body || !body->body) return;
  if (r.fixture) {
    body->body->DestroyFixture(r.fixture);
    r.fixture = nullptr;
  }
  body->massDirty = true;
  r.built = Describe(r);
  r.hasBuilt = true;
  const Collider2D& c = *r.collider;
  r.layer = c.gameObject().layer();

  const auto& d = r.built;
  auto place = [&](Vec2 local) {
    const Vec2 scaled{(local.x + d.offset.x) * d.scale.x, (local.y + d.offset.y) * d.scale.y};
    const Vec2 v = d.relPosition + Rotate(scaled, d.relRotation);
    return b2Vec2(v.x, v.y);
  };
  std::string field, error;
  b2PolygonShape polygon;
  b2CircleShape circle;
  b2ChainShape chain;
  b2Shape* shape = nullptr;
  switch (d.shape.kind) {
    case ColliderShape::Kind::Box: {
      const float hx = std::fabs(d.shape.size.x * d.scale.x) / 2, hy = std::fabs(d.shape.size.y * d.scale.y) / 2;
      if (!(hx * 2 >= kMinLength && hy * 2 >= kMinLength)) {
        field = "size", error = "each side must be at least 0.01 (after scale)";
        break;
      }
      polygon.SetAsBox(hx, hy, place({0, 0}), d.relRotation * kDegToRad);
      shape = &polygon;
      break;
    }
    case ColliderShape::Kind::Circle: {
      const float radius = d.shape.radius * std::max(std::fabs(d.scale.x), std::fabs(d.scale.y));
      if (!(radius >= kMinLength)) {
        field = "radius", error = "must be at least 0.01 (after scale)";
        break;
      }
      circle.m_p = place({0, 0});
      circle.m_radius = radius;
      shape = &circle;
      break;
    }
    case ColliderShape::Kind::Polygon: {
      std::vector<b2Vec2> pts;
      for (Vec2 p : d.shape.points) pts.push_back(place(p));
      error = CheckPolygon(pts);
      if (!error.empty()) {
        field = "points";
        break;
      }
      polygon.Set(pts.data(), static_cast<int32>(pts.size()));
      shape = &polygon;
      break;
    }
    case ColliderShape::Kind::Edge: {
      std::vector<b2Vec2> pts;
      for (Vec2 p : d.shape.points) pts.push_back(place(p));
      field = "points";
      if (pts.size() < 2) {
        error = "expected 2 or more points";
        break;
      }
      for (size_t i = 0; i + 1 < pts.size(); ++i)
        if (b2Distance(pts[i], pts[i + 1]) < kMinLength) error = "two neighbouring points are too close";
      if (!error.empty()) break;
      // Box2D chains are solid on the right of their direction; ours on the left (above, for
      // ground listed left to right), so the points go in reversed. Ghost points continue the ends
      // straight on, so nothing catches on the first or last joint.
      std::reverse(pts.begin(), pts.end());
      const b2Vec2 before = pts[0] + (pts[0] - pts[1]);
      const b2Vec2 after = pts.back() + (pts.back() - pts[pts.size() - 2]);
      chain.CreateChain(pts.data(), static_cast<int32>(pts.size()), before, after);
      shape = &chain;
      break;
    }
  }
  if (!shape) {
    engine.log().Error("object \"" + c.gameObject().name() + "\", " +
                       (c.typeName().empty() ? std::string("Collider2D") : c.typeName()) + "." + field + ": " + error +
                       "; the collider has no shape until this is corrected");
    return;
  }
  b2FixtureDef def;
  def.shape = shape;
  def.density = 1;  // the mass comes from the Rigidbody2D; density only shares it out
  def.friction = d.friction;
  def.restitution = d.bounciness;
  def.isSensor = d.isTrigger;
  def.filter = FilterFor(r.layer);
  def.userData.pointer = reinterpret_cast<uintptr_t>(&r);
  r.fixture = body->body->CreateFixture(&def);
  // Box2D updates no contact between two sleeping bodies: a shape switched on over a resting body (a
  // sword's area over a standing hero) would touch nothing until something else woke it.
  body->body->SetAwake(true);
}

void PhysicsWorld::Impl::ApplyMass(BodyRecord& r) {
  r.massDirty = false;
  b2Body* b = r.body;
  if (!b || b->GetType() != b2_dynamicBody) return;
  b->ResetMassData();
  const float want = r.rigidbody ? r.rigidbody->mass : 1.0f;
  if (!(want > 0)) return;  // keep the mass of the shapes
  b2MassData md;
  b->GetMassData(&md);
  if (md.mass > 0) md.I *= want / md.mass;
  md.mass = want;
  b->SetMassData(&md);
}

}  // namespace orv
