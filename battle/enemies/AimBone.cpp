/*
 * Works out the bone rotation for a shot and turns a bone to it over several frames, without
 * snapping to the exact angle at the end.
 */
#include "battle/enemies/AimBone.h"

#include <cmath>

#include "platform/anim/Bone.h"
#include "platform/core/Time.h"

float AimBone::Angle(Vec2 velocity) {
  // Straight right gives 270 and straight left 90; down-left (-1, -1) gives 135 + 270 = 405,
  // brought back to 45.
  float a = std::atan2(velocity.y, velocity.x) * -57.29578f + 270.f;
  if (a > 360.f) a -= 360.f;
  return a;
}

Routine AimBone::Turn(Bone* bone, float angle, float degreesPerSecond) {
  if (bone == nullptr) co_return;
  if (bone->rotation < angle) {
    while (bone->rotation < angle) {
      bone->rotation += degreesPerSecond * Time::deltaTime();
      co_await NextFrame();
    }
  } else {
    while (bone->rotation > angle) {
      bone->rotation -= degreesPerSecond * Time::deltaTime();
      co_await NextFrame();
    }
  }
}
