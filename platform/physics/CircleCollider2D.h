#pragma once
// A circle around the offset. Under a non-uniform scale the radius takes the larger axis.
#include "platform/physics/Collider2D.h"

class CircleCollider2D : public Collider2D {
 public:
  CircleCollider2D() = default;
  CircleCollider2D(const CircleCollider2D&) = default;

  float radius() const { return radius_; }
  void SetRadius(float radius);

 protected:
  void BuildShapes(std::vector<ColliderShape>& out) const override;

 private:
  float radius_ = 0.5f;
};
