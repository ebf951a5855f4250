#pragma once
// A scene object tied to one bone. Follow: the object sits on the bone (position and
// rotation) and can carry colliders made from the skeleton's bounding boxes. Override: the
// bone takes the object's pose after the animations, blended by overrideAlpha (code moves
// the object; a ragdoll, when applied, removes these).
#include <string>

#include "platform/anim/IBoneFollower.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/RefVisitor.h"

class PolygonCollider2D;
class SkeletonComponent;

class SkeletonUtilityBone : public Component, public IBoneFollower {
 public:
  enum class Mode { Follow, Override };

  SkeletonUtilityBone();
  SkeletonUtilityBone(const SkeletonUtilityBone& other);
  ~SkeletonUtilityBone() override;
  // How many exist: a ragdoll looks for them only when there are any.
  static int liveCount();

  Ref<SkeletonComponent> skeleton;  // unset: the first one on this object or above it
  std::string boneName;
  Mode mode = Mode::Follow;
  bool position = true;
  bool rotation = true;
  float overrideAlpha = 1;

  // A polygon collider on a new child object (named after the attachment) that follows this
  // bone, shaped by the bounding box `attachmentName` of slot `slotName` in skin `skinName`
  // (its transform is the collider's place; the caller tags and names it). Null, logged,
  // when the skin, slot or box is missing.
  PolygonCollider2D* AddBoundingBox(const std::string& skinName, const std::string& slotName,
                                    const std::string& attachmentName);

  void FollowBones() override;
  // The hook is not copied: a copy hooks itself when it is enabled.
  void VisitRefs(RefVisitor& v) override { v(skeleton); }
  SkeletonComponent* skeletonComponent();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  bool ReceivesFrameCallbacks() const override { return false; }

 private:
  void Unhook();
  Ref<SkeletonComponent> hooked_;
  int hookId_ = 0;
};
