/*
 * Each helper creates a child object under the given parent, sets up its components and returns
 * the one part the caller goes on to use. The helpers keep no state between calls.
 */
#include "battle/enemies/TemplateParts.h"

#include <string>

#include "platform/anim/BoneFollower.h"
#include "platform/anim/BoundingBoxFollower.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ShapeRenderer.h"

BoneFollower* TemplateParts::Follow(const char* name, Transform* parent, const char* bone, bool rotation) {
  GameObject* go = GameObject::Create(name, parent);
  auto* f = go->AddComponent<BoneFollower>();
  f->boneName = bone;
  f->followRotation = rotation;
  f->followSkeletonFlip = rotation;
  return f;
}

Collider2D* TemplateParts::HitBox(const char* bone, const char* tag, Transform* parent, const char* slot) {
  GameObject* go = GameObject::Create(bone, parent);
  go->tag = tag;
  // A kinematic body is not moved by gravity or contacts, so physics does not pull the box off its
  // bone.
  go->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
  auto* collider = go->AddComponent<PolygonCollider2D>();
  collider->SetTrigger(true);
  // Bone "head" without a slot gives "box_head"; a slot passed in is used as it stands, with no
  // prefix added.
  go->AddComponent<BoundingBoxFollower>()->slotName = slot != nullptr ? std::string(slot) : std::string("box_") + bone;
  return collider;
}

Transform* TemplateParts::Bar(const char* name, Transform* parent, float y, Color colour, int order, float width,
                              float height) {
  GameObject* go = GameObject::Create(name, parent);
  // A width of 2 puts the origin at x = -1, so the bar spans -1 to 1 around its parent.
  go->transform()->SetLocalPosition({-width * 0.5f, y});
  auto* shape = go->AddComponent<ShapeRenderer>();
  shape->AddPolygon({{0, 0}, {width, 0}, {width, height}, {0, height}}, colour);
  shape->SetSortingLayerName("Effects");
  shape->sortingOrder = order;
  return go->transform();
}
