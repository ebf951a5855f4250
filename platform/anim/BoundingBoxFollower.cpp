/*
 * Carries a kinematic body and polygon collider along with a slot's bone. Awake prepares both
 * components, with the collider off; FollowBones then finds the slot, chooses the box, moves the
 * object and rebuilds the polygon only if its shape in the object's space changed. The last box,
 * matrix and bone placement are remembered between calls to skip that work. The collider's enabled
 * and trigger states are checked even when nothing moved.
 */
#include "platform/anim/BoundingBoxFollower.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/AnimationSystem.h"
#include "platform/anim/BoundingBoxAttachment.h"
#include "platform/anim/SkeletonComponent.h"
#include "platform/anim/SkeletonData.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/sys/Log.h"

namespace {
// Compares within a small tolerance, since multiplying by an inverse leaves rounding noise that
// would otherwise rebuild the polygon on nearly every move.
bool SameMatrix(const Affine2D& m, const Affine2D& n) {
  constexpr float e = 1e-4f;
  return std::fabs(m.a - n.a) < e && std::fabs(m.b - n.b) < e && std::fabs(m.c - n.c) < e && std::fabs(m.d - n.d) < e &&
         std::fabs(m.tx - n.tx) < e && std::fabs(m.ty - n.ty) < e;
}
}  // namespace

// The remembered box, slot index and placement keep their defaults, so the copy's first
// FollowBones works everything out for itself.
BoundingBoxFollower::BoundingBoxFollower(const BoundingBoxFollower& other)
    : Component(other),
      skeleton(other.skeleton),
      slotName(other.slotName),
      skinName(other.skinName),
      attachmentName(other.attachmentName),
      isTrigger(other.isTrigger) {}

SkeletonComponent* BoundingBoxFollower::skeletonComponent() {
  if (!skeleton) skeleton = GetComponentInParent<SkeletonComponent>(true);
  return skeleton.Get();
}

void BoundingBoxFollower::Awake() {
  Rigidbody2D* rb = GetComponent<Rigidbody2D>();
  // A body or collider already on the object is reused, and its settings are overwritten here.
  if (rb == nullptr) rb = gameObject()->AddComponent<Rigidbody2D>();
  rb->SetBodyType(RigidbodyType2D::Kinematic);
  rb->SetGravityScale(0);
  body_ = rb;
  PolygonCollider2D* c = GetComponent<PolygonCollider2D>();
  if (c == nullptr) c = gameObject()->AddComponent<PolygonCollider2D>();
  c->SetTrigger(isTrigger);
  // Off until FollowBones has found a box and given it points.
  c->SetEnabled(false);
  collider_ = c;
}

void BoundingBoxFollower::OnEnable() {
  AnimationSystem::AddFollower(this, this);
  FollowBones();
}

void BoundingBoxFollower::OnDisable() { AnimationSystem::RemoveFollower(this); }


Slot* BoundingBoxFollower::FindSlot(SkeletonComponent& s) {
  Skeleton* skeleton = s.skeleton();
  if (skeleton == nullptr) return nullptr;
  // The slot's index is looked up once per skeleton (a rebuilt skeleton is looked up again).
  if (slotSkeleton_ != skeleton || slotIndex_ < 0 || slotIndex_ >= static_cast<int>(skeleton->slots().size()) ||
      skeleton->slots()[slotIndex_].name() != slotName) {
    // A failed lookup stores -1, which the test above rejects, so a missing slot is searched for
    // again on every call. Comparing names there also catches a slotName changed at run time.
    const Slot* found = skeleton->FindSlot(slotName);
    slotIndex_ = found != nullptr ? found->index() : -1;
    slotSkeleton_ = skeleton;
  }
  return slotIndex_ >= 0 ? &skeleton->slots()[slotIndex_] : nullptr;
}

const BoundingBoxAttachment* BoundingBoxFollower::currentBox() {
  SkeletonComponent* s = skeletonComponent();
  if (s == nullptr || s->skeleton() == nullptr) return nullptr;
  Slot* slot = FindSlot(*s);
  if (slot == nullptr) return nullptr;
  return BoxIn(*s, *slot);
}

// Picks the fixed attachment when attachmentName is set, otherwise what the slot shows. An empty
// skinName means the default skin; skinName without attachmentName has no effect.
const BoundingBoxAttachment* BoundingBoxFollower::BoxIn(SkeletonComponent& s, Slot& slot) const {
  const Attachment* a = nullptr;
  if (!attachmentName.empty()) {
    const Skin* skin = skinName.empty() ? s.skeletonData()->defaultSkin() : s.skeletonData()->FindSkin(skinName);
    if (skin != nullptr) a = skin->GetAttachment(slot.index(), attachmentName);
  } else {
    a = slot.attachment();
  }
  // The type test is what makes the cast valid, since a slot can equally show a sprite or another
  // kind of attachment.
  return a != nullptr && a->type() == AttachmentType::BoundingBox ? static_cast<const BoundingBoxAttachment*>(a)
                                                                  : nullptr;
}

void BoundingBoxFollower::FollowBones() {
  SkeletonComponent* s = skeletonComponent();
  PolygonCollider2D* c = collider_.Get();
  if (s == nullptr || s->skeleton() == nullptr || c == nullptr) return;
  Slot* slot = FindSlot(*s);
  if (slot == nullptr) {
    // Logged once per follower, not every frame.
    if (!missingLogged_) Log::Error(Log::Line("Bounding box follower: no slot '", slotName, "' in ", s->skeletonData()->name));
    missingLogged_ = true;
    return;
  }
  const BoundingBoxAttachment* box = BoxIn(*s, *slot);
  // The same box on a bone that has not moved, under objects that have not: the object, its
  // points and its collider stand as they are.
  if (box != shownBox_ || !memo_.Still(transform(), s->transform(), slot->bone().world())) {
    const Affine2D bone = s->BoneToWorld(slot->bone());
    // Must come before WorldToLocal is read below, as the points are expressed relative to the
    // object's new place. The object moves even when there is no box.
    transform()->SetPositionAndRotation(bone.Translation(), bone.RotationDegrees());
    if (box != nullptr) {
      // The box's points in this object's space; only rebuilt when that changes (a new box,
      // a flip, a scaled bone), since the object itself rides on the bone.
      const Affine2D toLocal = transform()->WorldToLocal() * bone;
      // Compared with the matrix of the last rebuild, not of the last frame, so slow drift adds
      // up: at 0.00003 a frame, the fourth frame passes the tolerance and rebuilds.
      if (box != shownBox_ || !SameMatrix(toLocal, shownMatrix_)) {
        std::vector<Vec2> points;
        points.reserve(box->points.size());
        for (const Vec2& p : box->points) points.push_back(toLocal.Apply(p));
        // Mirroring turns the winding; keep it counter-clockwise.
        if (toLocal.Determinant() < 0) std::reverse(points.begin(), points.end());
        c->SetPoints(std::move(points));
        shownMatrix_ = toLocal;
      }
    }
    // Null is remembered too, so a box that disappears and comes back counts as new and gets its
    // points set again.
    shownBox_ = box;
    memo_.Placed(slot->bone().world());
  }
  if (box == nullptr) {
    if (c->enabled()) c->SetEnabled(false);
    return;
  }
  if (c->isTrigger() != isTrigger) c->SetTrigger(isTrigger);
  // Enabled last, once the points and trigger state are current.
  if (!c->enabled()) c->SetEnabled(true);
}
