// What the hero's attacks hit: the Enemy behind a collider tagged "Enemy" or "Boss". The Enemy sits on
// the collider's own object, on the object of the body the collider belongs to, or on a parent (a
// boss's hit box on a child).
#pragma once

namespace orv {

class Collider2D;
class Enemy;

// The Enemy of `other` when its object is tagged "Enemy" or "Boss"; null for anything else.
Enemy* HitTarget(Collider2D& other);

}  // namespace orv
