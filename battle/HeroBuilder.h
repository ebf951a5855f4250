#pragma once
// The hero's side of the battlefield as the main scene holds it: the hero on his skeleton
// with his hit boxes, anchors and effects; the aim surface over the screen with the aim
// lock, the preview dots and the headshot banner; the weapon template he throws; the floor
// his shots land on.
#include "platform/core/Vec2.h"

class PlayerController;
class Template;

class HeroBuilder {
 public:
  // World units: the floor's top sits just below the lowest row of soldiers.
  static constexpr float kFloorTop = -4.5f;

  // Builds all of it with the hero's feet at `feet` and returns the hero.
  static PlayerController* Build(Vec2 feet);
  // The thrown weapon ("Hero/Weapon"): body, sprite, charge glow, trail, "RaycastPoint".
  static const Template& WeaponTemplate();
};
