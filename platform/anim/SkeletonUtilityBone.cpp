/*
 * Ties a scene object to one bone, in either direction. In Follow mode the object registers with
 * the animation system, and FollowBones copies the bone's world pose onto its transform; in
 * Override mode a hook on the skeleton drives the bone from the transform instead. OnEnable picks
 * the link from mode, so a changed mode needs a disable and an enable to take hold fully.
 * AddBoundingBox hangs a child with a polygon collider under the object.
 */
#include "platform/anim/SkeletonUtilityBone.h"

#include "platform/anim/AnimationSystem.h"
#include "platform/anim/BoneDriver.h"
#include "platform/anim/BoundingBoxAttachment.h"
#include "platform/anim/BoundingBoxFollower.h"
#include "platform/anim/SkeletonComponent.h"
#include "platform/anim/SkeletonData.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/sys/Log.h"

namespace {
int g_live = 0;
}  // namespace

SkeletonUtilityBone::SkeletonUtilityBone() { ++g_live; }

SkeletonUtilityBone::SkeletonUtilityBone(const SkeletonUtilityBone& other)
    : Component(other),
      skeleton(other.skeleton),
      boneName(other.boneName),
      mode(other.mode),
      position(other.position),
      rotation(other.rotation),
      overrideAlpha(other.overrideAlpha) {
  // A copy has to count itself too, because the destructor takes one off for copies as well.
  ++g_live;
}

SkeletonUtilityBone::~SkeletonUtilityBone() { --g_live; }

int SkeletonUtilityBone::liveCount() { return g_live; }

SkeletonComponent* SkeletonUtilityBone::skeletonComponent() {
  // The search result is stored in the public field, so a component copied afterwards starts out
  // with it.
  if (!skeleton) skeleton = GetComponentInParent<SkeletonComponent>(true);
  return skeleton.Get();
}

void SkeletonUtilityBone::OnEnable() {
  if (mode == Mode::Follow) {
    AnimationSystem::AddFollower(this, this);
    // Poses the object at once, so it does not stay at its old place until followers are next run.
    FollowBones();
    return;
  }
  SkeletonComponent* s = skeletonComponent();
  if (s == nullptr) return;
  hooked_ = s;
  // The hook holds a Ref instead of a raw this, so a call arriving after the component is gone
  // finds null and does nothing.
  const Ref<SkeletonUtilityBone> self(this);
  hookId_ = s->AddUpdateWorld([self](SkeletonComponent& c) {
    SkeletonUtilityBone* u = self.Get();
    if (u == nullptr || !u->isActiveAndEnabled()) return;
    // Looked up by name on each call, so a changed boneName counts from the next one; an unknown
    // name leaves the skeleton alone.
    if (Bone* b = c.FindBone(u->boneName))
      BoneDriver::DriveBone(c, *b, u->transform()->LocalToWorld(), u->overrideAlpha, u->position, u->rotation);
  });
}

void SkeletonUtilityBone::OnDisable() {
  // Both links are undone without asking mode, which may have changed since OnEnable.
  AnimationSystem::RemoveFollower(this);
  Unhook();
}

void SkeletonUtilityBone::Unhook() {
  // Uses the component hooked in OnEnable, since the public skeleton field may point to another
  // one by now.
  if (SkeletonComponent* s = hooked_.Get(); s != nullptr && hookId_ != 0) s->RemoveHook(hookId_);
  hooked_.Reset();
  hookId_ = 0;
}


void SkeletonUtilityBone::FollowBones() {
  if (mode != Mode::Follow) return;
  SkeletonComponent* s = skeletonComponent();
  if (s == nullptr) return;
  Bone* b = s->FindBone(boneName);
  if (b == nullptr) return;
  const Affine2D m = s->BoneToWorld(*b);
  if (position && rotation) {
    transform()->SetPositionAndRotation(m.Translation(), m.RotationDegrees());
  } else if (position) {
    transform()->SetPosition(m.Translation());
  } else if (rotation) {
    transform()->SetRotation(m.RotationDegrees());
  }
}

PolygonCollider2D* SkeletonUtilityBone::AddBoundingBox(const std::string& skinName, const std::string& slotName,
                                                       const std::string& attachmentName) {
  SkeletonComponent* s = skeletonComponent();
  const SkeletonData* data = s != nullptr ? s->skeletonData() : nullptr;
  if (data == nullptr) {
    Log::Error("AddBoundingBox: the utility bone has no skeleton");
    return nullptr;
  }
  const Skin* skin = data->FindSkin(skinName);
  const int slot = data->FindSlotIndex(slotName);
  // A missing skin or slot also ends as null here, so the one check below covers every way the box
  // can be absent.
  const Attachment* a = skin != nullptr && slot >= 0 ? skin->GetAttachment(slot, attachmentName) : nullptr;
  if (a == nullptr || a->type() != AttachmentType::BoundingBox) {
    Log::Error(Log::Line("AddBoundingBox: ", data->name, " has no bounding box '", attachmentName, "' of slot '",
                         slotName, "' in skin '", skinName, "'"));
    return nullptr;
  }
  GameObject* go = GameObject::Create(attachmentName, transform());
  go->layer = gameObject()->layer;
  // Woken only once it knows its box: a follower woken without a slot logs a missing one.
  go->SetActive(false);
  auto* follower = go->AddComponent<BoundingBoxFollower>();
  follower->skeleton = s;
  follower->slotName = slotName;
  follower->skinName = skinName;
  follower->attachmentName = attachmentName;
  go->SetActive(true);
  follower->FollowBones();
  return follower->collider();
}
