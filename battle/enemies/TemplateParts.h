#pragma once
// Pieces the enemy templates share: objects that follow a bone, hit boxes that follow a
// skeleton's bounding boxes, bars scaled along x from their left end.
#include "platform/core/Color.h"

class BoneFollower;
class Collider2D;
class Transform;

class TemplateParts {
 public:
  // An object under `parent` that follows `bone` (its rotation and flip too, or only its place).
  static BoneFollower* Follow(const char* name, Transform* parent, const char* bone, bool rotation = true);
  // A trigger hit box named after `bone`, tagged `tag`, on a kinematic body of its own, that
  // follows the box in the slot "box_" + bone (`slot` overrides it).
  static Collider2D* HitBox(const char* bone, const char* tag, Transform* parent, const char* slot = nullptr);
  // A bar `width` x `height` drawn from its left end, centred on its parent at height `y`.
  static Transform* Bar(const char* name, Transform* parent, float y, Color colour, int order, float width,
                        float height);
};
