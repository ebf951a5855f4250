#pragma once
// A rectangle of `size` centred on the offset.
#include "platform/physics/Collider2D.h"

class BoxCollider2D : public Collider2D {
 public:
  BoxCollider2D() = default;
  BoxCollider2D(const BoxCollider2D&) = default;

  Vec2 size() const { return size_; }
  void SetSize(Vec2 size);

 protected:
  void BuildShapes(std::vector<ColliderShape>& out) const override;

 private:
  Vec2 size_{1, 1};
};
