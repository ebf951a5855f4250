#pragma once
// Turns a bounding box of a skeleton into a polygon collider that moves with its bone: the
// object follows the bone (position and rotation) on a kinematic body of its own, so the
// collider is tagged by this object's tag and meets kinematic shots. Under a mirrored
// skeleton the polygon is mirrored with it.
//
// By default the box is whatever bounding box the slot shows now (none: the collider is
// off); with skinName and attachmentName set it is that attachment of that skin.
#include <string>

#include "platform/anim/FollowMemo.h"
#include "platform/anim/IBoneFollower.h"
#include "platform/core/Affine2D.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/RefVisitor.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"

class BoundingBoxAttachment;
class SkeletonComponent;
class Slot;

class BoundingBoxFollower : public Component, public IBoneFollower {
 public:
  BoundingBoxFollower() = default;
  // Settings only; the copy makes its own body and collider.
  BoundingBoxFollower(const BoundingBoxFollower& other);

  Ref<SkeletonComponent> skeleton;  // unset: the first one on this object or above it
  std::string slotName;
  std::string skinName;        // with attachmentName: a fixed box from this skin
  std::string attachmentName;
  bool isTrigger = true;

  void FollowBones() override;
  // Body and collider are not copied: a copy makes its own when it wakes.
  void VisitRefs(RefVisitor& v) override { v(skeleton); }
  PolygonCollider2D* collider() const { return collider_.Get(); }
  Rigidbody2D* body() const { return body_.Get(); }
  // The box in use now (null: none, the collider is off).
  const BoundingBoxAttachment* currentBox();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  bool ReceivesFrameCallbacks() const override { return false; }

 private:
  SkeletonComponent* skeletonComponent();
  Ref<Rigidbody2D> body_;
  Ref<PolygonCollider2D> collider_;
  Slot* FindSlot(SkeletonComponent& s);
  const BoundingBoxAttachment* BoxIn(SkeletonComponent& s, Slot& slot) const;
  const BoundingBoxAttachment* shownBox_ = nullptr;
  const void* slotSkeleton_ = nullptr;  // the skeleton the cached slot index belongs to
  int slotIndex_ = -1;
  Affine2D shownMatrix_;
  bool missingLogged_ = false;
  FollowMemo memo_;
};
