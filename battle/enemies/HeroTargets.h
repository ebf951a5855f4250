#pragma once
// What the soldiers aim and strike at on the hero: his strike markers (where melee kinds
// and the bomb stop, where his armour texts and shield sparks show), his hit colliders in
// their fixed order with the head among them, and the two miss zones above and below him.
// The one place the soldiers read them: the hero's marker objects by name
// ("EnemyAttackPos", "EnemyBombAttackPos", "EnemyAttackHPPos", "ShieldSparkGO", "UpperTop",
// "UpperBot", "LowerTop", "LowerBot") and his colliders tagged "Player", "PlayerLeg" and
// "PlayerHead" in hierarchy order. A hero without them (no body yet) gets points at fixed
// offsets from where he stands.
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Vec2.h"

class Collider2D;
class PlayerController;
class Transform;

class HeroTargets {
 public:
  struct Zone {
    Vec2 bot, top;
  };

  static PlayerController* Hero();
  static bool HeroDead();
  // The hero's parent object (the object that stands on the ground).
  static Vec2 RootPosition();
  static Vec2 EnemyAttackPos();
  static Vec2 EnemyBombAttackPos();
  static Vec2 EnemyAttackHPPos();
  // Position and rotation (degrees) of the shield spark.
  static Vec2 ShieldSparkPos();
  static float ShieldSparkRotation();
  static Zone Upper();
  static Zone Lower();
  // The hit colliders in their fixed order (entries may have been destroyed since).
  static std::vector<Ref<Collider2D>> colliders();
  static Collider2D* HeadCollider();
  // Where a shot aims when the hero has no collider at all: his body, his head.
  static Vec2 BodyPoint();
  static Vec2 HeadPoint();

  // One of the hit colliders by an index drawn below the list's last entry (a list of one
  // gives that one); an entry destroyed since is passed over for a living one.
  static Collider2D* DrawCollider(const std::vector<Ref<Collider2D>>& list);
  // The point an aimed shot of the soldiers and minibosses goes for: with `chance` (0 to
  // 100) at least a draw of 0 to 99, one of his colliders (a 20% share for his head, else
  // up to 10 redraws off it); otherwise a point of a miss zone.
  static Vec2 AimPoint(float chance);
  // A point of the upper or the lower miss zone, by an even draw.
  static Vec2 MissPoint();
  // The launch velocity that carries a shot from `from` to `target` in distance / `speed`
  // seconds under the vertical gravity `g`; straight at the hero when it starts on its target.
  static Vec2 LaunchVelocity(Vec2 from, Vec2 target, float speed, float g);

 private:
  static Transform* Marker(const char* name);
};
