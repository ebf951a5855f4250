/*
 * Declares the entry points for making tweens from a getter and setter pair or from a Transform,
 * for grouping them into sequences, for killing them by owner or id, and for driving them. The
 * functions are all static, so callers need no Tweens object. Creation hands back a Tween or
 * Sequence by value.
 */
#pragma once
// Creating and driving tweens.
#include <functional>
#include <string_view>

#include "platform/core/Color.h"
#include "platform/core/Sequence.h"
#include "platform/core/Tween.h"
#include "platform/core/Vec2.h"

// Pointers are all this header needs of these two, so it can do without their full definitions.
class Object;
class Transform;

class Tweens {
 public:
  // The start value is read when the tween starts (after its delay).
  static Tween To(const Object* owner, std::function<float()> get, std::function<void(float)> set, float to,
                  float duration);
  // The three To overloads differ in value type: getter, setter and target must agree on float,
  // Vec2 or Color for the call to resolve.
  static Tween To(const Object* owner, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 to,
                  float duration);
  static Tween To(const Object* owner, std::function<Color()> get, std::function<void(Color)> set, Color to,
                  float duration);
  // Transform shortcuts; the transform is the owner.
  static Tween Move(Transform* t, Vec2 to, float duration);
  static Tween MoveX(Transform* t, float x, float duration);
  static Tween MoveY(Transform* t, float y, float duration);
  static Tween LocalMove(Transform* t, Vec2 to, float duration);
  static Tween LocalMoveX(Transform* t, float x, float duration);
  static Tween LocalMoveY(Transform* t, float y, float duration);
  static Tween Scale(Transform* t, Vec2 to, float duration);
  // Vec2 has no one-number constructor, so a single number selects this overload and {2, 1} the
  // one above.
  static Tween Scale(Transform* t, float to, float duration);
  static Tween Rotate(Transform* t, float degrees, float duration);
  static Tween LocalRotate(Transform* t, float degrees, float duration);

  static Sequence NewSequence(const Object* owner);

  static int KillByOwner(const Object* owner, bool complete = false);
  static int KillById(std::string_view id, bool complete = false);
  static size_t ActiveCount();
  // Frame loop.
  static void Update();
  static void Clear();
};
