#include "platform/anim/SkeletonRagdoll.h"

#include <algorithm>
#include <optional>
#include <typeinfo>

#include "platform/anim/BoneDriver.h"
#include "platform/anim/BoundingBoxAttachment.h"
#include "platform/anim/SkeletonComponent.h"
#include "platform/anim/SkeletonUtilityBone.h"
#include "platform/core/CreationBatch.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/sys/Log.h"
#include "platform/sys/Random.h"

SkeletonRagdoll::SkeletonRagdoll(const SkeletonRagdoll& other)
    : Component(other),
      startingBoneName(other.startingBoneName),
      stopBoneNames(other.stopBoneNames),
      applyOnStart(other.applyOnStart),
      disableIK(other.disableIK),
      disableOtherConstraints(other.disableOtherConstraints),
      pinStartBone(other.pinStartBone),
      gravityScale(other.gravityScale),
      thickness(other.thickness),
      rotationLimit(other.rotationLimit),
      rootMass(other.rootMass),
      massFalloffFactor(other.massFalloffFactor),
      colliderLayer(other.colliderLayer),
      mix(other.mix),
      isTrigger(other.isTrigger) {}

SkeletonRagdoll::~SkeletonRagdoll() = default;

SkeletonComponent* SkeletonRagdoll::skeletonComponent() const {
  if (SkeletonComponent* s = GetComponent<SkeletonComponent>()) return s;
  return GetComponentInParent<SkeletonComponent>(true);
}

namespace {
Routine ApplyNextFrame(SkeletonRagdoll* self) {
  co_await NextFrame();
  self->Apply();
}

// Parts of a removed ragdoll taken apart in one frame, the rest left for the next ones.
constexpr size_t kPartsClearedPerFrame = 4;
}  // namespace

void SkeletonRagdoll::Start() {
  if (applyOnStart) StartRoutine(ApplyNextFrame(this));
}

void SkeletonRagdoll::OnDestroy() {
  if (SkeletonComponent* s = hooked_.Get(); s != nullptr && hookId_ != 0) s->RemoveHook(hookId_);
  hookId_ = 0;
  ClearParkedParts(parked_.size());
}

void SkeletonRagdoll::OnDisable() {
  // Routines stop with the object: what is left goes now.
  clearing_ = false;
  ClearParkedParts(parked_.size());
}

void SkeletonRagdoll::ClearParkedParts(size_t most) {
  size_t cleared = 0;
  while (cleared < most && !parked_.empty()) {
    Ref<GameObject> part = parked_.back();
    parked_.pop_back();
    if (GameObject* go = part.Get(); go != nullptr && !go->isPendingDestroy()) {
      Object::Destroy(go);
      ++cleared;
    }
  }
}

Routine SkeletonRagdoll::ClearParked() {
  while (!parked_.empty()) {
    co_await NextFrame();
    ClearParkedParts(kPartsClearedPerFrame);
  }
  clearing_ = false;
}

void SkeletonRagdoll::Apply() {
  followedAt_ = 0;  // a new ragdoll is followed afresh
  SkeletonComponent* sc = skeletonComponent();
  Skeleton* skeleton = sc != nullptr ? sc->skeleton() : nullptr;
  if (skeleton == nullptr) {
    Log::Error(Log::Line("Ragdoll on '", gameObject()->name, "': no skeleton"));
    return;
  }
  Bone* start = skeleton->FindBone(startingBoneName);
  if (start == nullptr) {
    Log::Error(Log::Line("Ragdoll on '", gameObject()->name, "': no starting bone '", startingBoneName, "'"));
    return;
  }
  if (isActive) Remove();
  // 1.
  mix = 1;
  isActive = true;
  ListJoint.clear();
  Rigidbodies.clear();
  proxies_.clear();

  // 2. Depth first from the starting bone; a stopped bone takes its descendants with it.
  skeleton->UpdateWorldTransform();
  auto& bones = skeleton->bones();
  auto stopped = [&](const Bone& b) {
    return std::find(stopBoneNames.begin(), stopBoneNames.end(), b.name()) != stopBoneNames.end();
  };
  std::vector<Bone*> order;
  std::vector<Bone*> pending{start};
  while (!pending.empty()) {
    Bone* b = pending.back();
    pending.pop_back();
    if (stopped(*b)) continue;
    order.push_back(b);
    // Children pushed last-first so they come out in bone order.
    for (auto it = bones.rbegin(); it != bones.rend(); ++it)
      if (it->parent() == b) pending.push_back(&*it);
  }
  // The proxies are made and set up in one creation batch, so each joins the simulation
  // once, complete, when the batch ends (not once per setting).
  std::optional<CreationBatch> batch(std::in_place);
  Transform* self = transform();
  // Each proxy's body and colliders as made, in proxy order (no looking them up again).
  std::vector<Rigidbody2D*> bodies;
  std::vector<Collider2D*> colliders;
  bodies.reserve(order.size());
  colliders.reserve(order.size());
  proxies_.reserve(order.size());
  // The ragdoll's own frame, walked up once. Each proxy is made straight under its parent's
  // proxy with the pose it would keep if it were made under this object and moved there
  // keeping its world pose (as `Transform::SetParent` keeps it): world position, rotation
  // and scale taken from this object's frame, then seen from the parent's.
  const Affine2D skeletonToWorld = sc->SkeletonToWorld();
  const Affine2D toSelf = self->WorldToLocal();
  const Affine2D selfWorld = self->LocalToWorld();
  const float selfRotation = self->rotation();
  const bool selfMirrored = self->IsMirrored();
  const Vec2 selfScale = self->lossyScale();
  struct Placed {
    Affine2D world;  // as made under this object
    float rotation;
    Vec2 scale;
    bool mirrored;
  };
  std::vector<Placed> placed;
  placed.reserve(order.size());
  auto safeDiv = [](float x, float y) { return std::fabs(y) > 1e-6f ? x / y : x; };
  for (Bone* b : order) {
    int parent = -1;
    for (size_t i = 0; i < proxies_.size(); ++i)
      if (b->parent() != nullptr && proxies_[i].bone == b->parent()->index()) parent = static_cast<int>(i);
    const Affine2D local = toSelf * (skeletonToWorld * b->world());
    const Vec2 localScale = local.Scale();
    const float localRotation = local.RotationDegrees();
    Placed here{selfWorld * Affine2D::FromTRS(local.Translation(), localRotation, localScale),
                selfRotation + (selfMirrored ? -localRotation : localRotation), Vec2::Scale(localScale, selfScale),
                selfMirrored != (localScale.x * localScale.y < 0)};
    GameObject* go = nullptr;
    Transform* t = nullptr;
    if (parent < 0) {
      go = GameObject::Create(b->name(), self);
      t = go->transform();
      t->SetLocalPosition(local.Translation());
      t->SetLocalRotation(localRotation);
      t->SetLocalScale(localScale);
    } else {
      const Placed& above = placed[static_cast<size_t>(parent)];
      go = GameObject::Create(b->name(), proxies_[static_cast<size_t>(parent)].object->transform());
      t = go->transform();
      t->SetLocalScale({safeDiv(here.scale.x, above.scale.x), safeDiv(here.scale.y, above.scale.y)});
      const float rel = here.rotation - above.rotation;
      t->SetLocalRotation(above.mirrored ? -rel : rel);
      t->SetLocalPosition(above.world.Inverse().Apply(here.world.Translation()));
    }
    placed.push_back(here);
    go->layer = colliderLayer;
    // Colliders: the bone's bounding boxes, else a stand-in of the bone's size.
    bool boxes = false;
    for (const Slot& slot : skeleton->slots()) {
      if (&slot.bone() != b || slot.attachment() == nullptr) continue;
      if (slot.attachment()->type() != AttachmentType::BoundingBox) continue;
      auto* poly = go->AddComponent<PolygonCollider2D>();
      poly->SetPoints(static_cast<const BoundingBoxAttachment*>(slot.attachment())->points);
      poly->SetTrigger(isTrigger);
      colliders.push_back(poly);
      boxes = true;
    }
    if (!boxes) {
      const float length = b->data().length;
      if (length == 0) {
        auto* circle = go->AddComponent<CircleCollider2D>();
        circle->SetRadius(thickness * 0.5f);
        circle->SetTrigger(isTrigger);
        colliders.push_back(circle);
      } else {
        auto* box = go->AddComponent<BoxCollider2D>();
        box->SetSize({length, thickness});
        box->SetOffset({length * 0.5f, 0});
        box->SetTrigger(isTrigger);
        colliders.push_back(box);
      }
    }
    Rigidbody2D* rb = go->GetComponent<Rigidbody2D>();
    if (rb == nullptr) rb = go->AddComponent<Rigidbody2D>();
    rb->SetGravityScale(gravityScale);
    Rigidbodies.emplace_back(rb);
    bodies.push_back(rb);
    proxies_.push_back({b->index(), parent, Ref<GameObject>(go)});
  }

  // 3.
  Rigidbody2D* rootBody = bodies.front();
  if (pinStartBone) rootBody->SetBodyType(RigidbodyType2D::Kinematic);
  rootBody->SetMass(rootMass);
  root_ = rootBody;

  // 4.
  GameObject* rr = GameObject::Create("RagdollRoot", self);
  const Bone* rootPlace = start->parent() != nullptr ? start->parent() : start;
  const Affine2D rrLocal = toSelf * (skeletonToWorld * rootPlace->world());
  rr->transform()->SetLocalPosition(rrLocal.Translation());
  rr->transform()->SetLocalRotation(rrLocal.RotationDegrees());
  ragdollRoot_ = rr;
  GameObject* startProxy = proxies_.front().object.Get();
  rootOffset_ = startProxy->transform()->localPosition();
  startProxy->transform()->SetParent(rr->transform(), true);  // the others are below it already

  // 5. In depth-first order, so a parent's mass is set before its children's.
  for (size_t i = 1; i < proxies_.size(); ++i) {
    GameObject* go = proxies_[i].object.Get();
    const int parentIndex = proxies_[i].parent;
    if (parentIndex < 0) continue;
    Rigidbody2D* parentBody = bodies[static_cast<size_t>(parentIndex)];
    if (parentBody == nullptr) continue;
    auto* joint = go->AddComponent<HingeJoint2D>();
    joint->SetAutoConfigureConnectedAnchor(false);
    joint->SetConnectedBody(parentBody);
    // Its origin in its parent's space: its own position there, as it is the parent's child.
    joint->SetConnectedAnchor(go->transform()->localPosition());
    joint->SetLimits({-rotationLimit, rotationLimit});
    joint->SetUseLimits(true);
    ListJoint.emplace_back(joint);
    bodies[i]->SetMass(parentBody->mass() * massFalloffFactor);
  }

  // 6.
  Physics2D::IgnoreCollisionAmong(colliders);

  batch.reset();

  // 7. (Only looked for when any exist.)
  std::string destroyed;
  const std::vector<SkeletonUtilityBone*> utilityBones =
      SkeletonUtilityBone::liveCount() > 0 ? sc->gameObject()->GetComponentsInChildren<SkeletonUtilityBone>(true)
                                           : std::vector<SkeletonUtilityBone*>{};
  for (SkeletonUtilityBone* u : utilityBones) {
    if (u->mode != SkeletonUtilityBone::Mode::Override || u->skeletonComponent() != sc) continue;
    if (!destroyed.empty()) destroyed += ",";
    destroyed += u->boneName;
    Object::Destroy(u);
  }
  if (!destroyed.empty()) Log::Warning("Destroyed Utility Bones: " + destroyed);

  // 9.
  hooked_ = sc;
  const Ref<SkeletonRagdoll> me(this);
  hookId_ = sc->AddUpdateWorld([me](SkeletonComponent& s) {
    if (SkeletonRagdoll* r = me.Get()) r->FollowBodies(s);
  });
}

void SkeletonRagdoll::FollowBodies(SkeletonComponent& sc) {
  Skeleton* skeleton = sc.skeleton();
  GameObject* rr = ragdollRoot_.Get();
  if (!isActive || skeleton == nullptr || rr == nullptr) return;
  auto& bones = skeleton->bones();
  if (LyingStill(*skeleton)) return;
  // The proxies' world poses, built down the proxy tree from the ragdoll root (parents come
  // first in creation order), then each bone set against its parent's final pose.
  const Affine2D worldToSkeleton = sc.SkeletonToWorld().Inverse();
  std::vector<Affine2D>& world = worldScratch_;
  world.resize(proxies_.size());
  const Affine2D rootWorld = rr->transform()->LocalToWorld();
  for (size_t i = 0; i < proxies_.size(); ++i) {
    const Proxy& p = proxies_[i];
    GameObject* go = p.object.Get();
    const Affine2D& parentWorld = p.parent >= 0 ? world[p.parent] : rootWorld;
    if (go == nullptr || p.bone >= static_cast<int>(bones.size())) {
      world[i] = parentWorld;
      continue;
    }
    const Transform* t = go->transform();
    world[i] = parentWorld * Affine2D::FromTRS(t->localPosition(), t->localRotation(), t->localScale());
    BoneDriver::DriveBoneInSkeletonSpace(*skeleton, bones[p.bone], worldToSkeleton * world[i], mix, true, true, false);
  }
  skeleton->UpdateWorldTransform();
  // What the next frame compares with.
  followed_.resize(proxies_.size());
  for (size_t i = 0; i < proxies_.size(); ++i) {
    const Proxy& p = proxies_[i];
    Followed& f = followed_[i];
    f.alive = p.object.Get() != nullptr && p.bone < static_cast<int>(bones.size());
    if (f.alive) f.bone = {bones[p.bone].x, bones[p.bone].y, bones[p.bone].rotation};
  }
  followedMix_ = mix;
  followedRootParent_ = RootParentWorld(*skeleton);
  followedAt_ = Transform::PoseClock();
}

Affine2D SkeletonRagdoll::RootParentWorld(const Skeleton& skeleton) const {
  const auto& bones = skeleton.bones();
  const Bone* parent = !proxies_.empty() && proxies_.front().bone < static_cast<int>(bones.size())
                           ? bones[proxies_.front().bone].parent()
                           : nullptr;
  return parent != nullptr ? parent->world() : skeleton.RootMatrix();
}

bool SkeletonRagdoll::LyingStill(const Skeleton& skeleton) const {
  // Nothing of the ragdoll (its parts, its root, the objects above it and the bone its starting
  // bone hangs from) has moved since the bones were last set from it, and the bones still hold
  // those values (nothing animated or reset them since): setting them again would give them
  // the same values. A corpse lying asleep on the field is passed by.
  if (followedAt_ == 0 || followed_.size() != proxies_.size() || mix != followedMix_) return false;
  const auto unchanged = [this](const Transform* t) {
    return typeid(*t) == typeid(Transform) && t->poseStamp() <= followedAt_;
  };
  for (const Transform* t = ragdollRoot_.Get() != nullptr ? ragdollRoot_.Get()->transform() : nullptr; t != nullptr;
       t = t->parent())
    if (!unchanged(t)) return false;
  // The bone the starting bone hangs from is not the ragdoll's: an animation may move it.
  if (!(RootParentWorld(skeleton) == followedRootParent_)) return false;
  const auto& bones = skeleton.bones();
  for (size_t i = 0; i < proxies_.size(); ++i) {
    const Proxy& p = proxies_[i];
    const Followed& f = followed_[i];
    const GameObject* go = p.object.Get();
    const bool alive = go != nullptr && p.bone < static_cast<int>(bones.size());
    if (alive != f.alive) return false;
    if (!alive) continue;
    const Bone& b = bones[p.bone];
    if (!unchanged(go->transform()) || b.x != f.bone[0] || b.y != f.bone[1] || b.rotation != f.bone[2]) return false;
  }
  return true;
}

void SkeletonRagdoll::Explose(Vec2 force) {
  for (const Ref<Rigidbody2D>& r : Rigidbodies) {
    if (Rigidbody2D* rb = r.Get()) rb->AddForce(Vec2{Random::Range(-force.x, force.x), force.y} * 10.0f);
  }
}

Rigidbody2D* SkeletonRagdoll::GetRigidByName(const std::string& name) const {
  for (const Ref<Rigidbody2D>& r : Rigidbodies) {
    Rigidbody2D* rb = r.Get();
    if (rb != nullptr && rb->gameObject()->name == name) return rb;
  }
  return nullptr;
}

void SkeletonRagdoll::DestroyAllJoint() {
  for (const Ref<HingeJoint2D>& j : ListJoint)
    if (HingeJoint2D* joint = j.Get(); joint != nullptr && !joint->isPendingDestroy()) Object::Destroy(joint);
}

void SkeletonRagdoll::EditTag(const std::string& tagName) {
  for (const Proxy& p : proxies_)
    if (GameObject* go = p.object.Get()) go->tag = tagName;
}

void SkeletonRagdoll::Remove() {
  if (!isActive) return;
  isActive = false;
  followedAt_ = 0;
  // Out of the simulation at once: the bodies switched off (they touch nothing, no query finds
  // them, and their joints hold nothing). The parts, joints included, are taken apart over the
  // next frames, children before parents, so a death in this frame does not pay for the old
  // ragdoll too.
  for (const Ref<Rigidbody2D>& r : Rigidbodies)
    if (Rigidbody2D* rb = r.Get()) rb->SetSimulated(false);
  if (GameObject* rr = ragdollRoot_.Get(); rr != nullptr && !rr->isPendingDestroy()) parked_.emplace_back(rr);
  for (const Proxy& p : proxies_)
    if (GameObject* go = p.object.Get(); go != nullptr && !go->isPendingDestroy()) parked_.push_back(p.object);
  if (!clearing_ && !parked_.empty()) {
    if (gameObject()->activeInHierarchy()) {
      clearing_ = true;
      StartRoutine(ClearParked());
    } else {
      ClearParkedParts(parked_.size());  // no frames to spread them over
    }
  }
  proxies_.clear();
  Rigidbodies.clear();
  ListJoint.clear();
  ragdollRoot_.Reset();
  root_.Reset();
  if (SkeletonComponent* s = hooked_.Get(); s != nullptr && hookId_ != 0) s->RemoveHook(hookId_);
  hooked_.Reset();
  hookId_ = 0;
}

GameObject* SkeletonRagdoll::ragdollRoot() const { return ragdollRoot_.Get(); }

GameObject* SkeletonRagdoll::ProxyOf(const std::string& boneName) const {
  for (const Proxy& p : proxies_)
    if (GameObject* go = p.object.Get(); go != nullptr && go->name == boneName) return go;
  return nullptr;
}
