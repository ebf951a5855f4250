#pragma once
// Surface response of a collider. Pairs combine friction as the geometric mean and
// bounciness as the larger of the two.
struct PhysicsMaterial2D {
  float friction = 0.4f;
  float bounciness = 0.0f;
};
