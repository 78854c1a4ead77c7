// What the hero's attacks hit: the Enemy behind a collider tagged "Enemy" or "Boss". The Enemy sits on
// the collider's own object, on the object of the body the collider belongs to, or on a parent (a
// boss's hit box on a child).
#pragma once

namespace orv {

class Collider2D;
class Enemy;

// The Enemy of `other` when its object is tagged "Enemy" or "Boss"; null for anything else.
Enemy* HitTarget(Collider2D& other);

// How the hero's drawing answers one of its attacks landing on `enemy` through `other`, given whether
// the foe was already dying before (`wasDead`): the figure flashes when the strike struck it down, and
// the picture shakes a little when it was a boss. Only what is drawn changes.
void AfterStrike(Collider2D& other, const Enemy& enemy, bool wasDead);

}  // namespace orv
