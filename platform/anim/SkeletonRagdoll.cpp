#include "platform/anim/SkeletonRagdoll.h"

#include <algorithm>
#include <optional>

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
}  // namespace

void SkeletonRagdoll::Start() {
  if (applyOnStart) StartRoutine(ApplyNextFrame(this));
}

void SkeletonRagdoll::OnDestroy() {
  if (SkeletonComponent* s = hooked_.Get(); s != nullptr && hookId_ != 0) s->RemoveHook(hookId_);
  hookId_ = 0;
}

void SkeletonRagdoll::Apply() {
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
  for (Bone* b : order) {
    GameObject* go = GameObject::Create(b->name(), self);
    go->layer = colliderLayer;
    const Affine2D world = sc->BoneToWorld(*b);
    Transform* t = go->transform();
    const Affine2D local = self->WorldToLocal() * world;
    t->SetLocalPosition(local.Translation());
    t->SetLocalRotation(local.RotationDegrees());
    t->SetLocalScale(local.Scale());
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
    int parent = -1;
    for (size_t i = 0; i < proxies_.size(); ++i)
      if (b->parent() != nullptr && proxies_[i].bone == b->parent()->index()) parent = static_cast<int>(i);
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
  const Affine2D rrLocal = self->WorldToLocal() * sc->BoneToWorld(*rootPlace);
  rr->transform()->SetLocalPosition(rrLocal.Translation());
  rr->transform()->SetLocalRotation(rrLocal.RotationDegrees());
  ragdollRoot_ = rr;
  GameObject* startProxy = proxies_.front().object.Get();
  rootOffset_ = startProxy->transform()->localPosition();
  auto proxyIndex = [&](const Bone* b) -> size_t {
    for (size_t i = 0; i < proxies_.size(); ++i)
      if (proxies_[i].bone == b->index()) return i;
    return proxies_.size();
  };
  auto proxyOf = [&](const Bone* b) -> GameObject* {
    const size_t i = proxyIndex(b);
    return i < proxies_.size() ? proxies_[i].object.Get() : nullptr;
  };
  startProxy->transform()->SetParent(rr->transform(), true);
  for (size_t i = 1; i < proxies_.size(); ++i) {
    const Bone& b = bones[proxies_[i].bone];
    proxies_[i].object->transform()->SetParent(proxyOf(b.parent())->transform(), true);
  }

  // 5. In depth-first order, so a parent's mass is set before its children's.
  for (size_t i = 1; i < proxies_.size(); ++i) {
    GameObject* go = proxies_[i].object.Get();
    const size_t parentIndex = proxyIndex(bones[proxies_[i].bone].parent());
    if (parentIndex >= proxies_.size()) continue;
    GameObject* parent = proxies_[parentIndex].object.Get();
    Rigidbody2D* parentBody = bodies[parentIndex];
    if (parentBody == nullptr) continue;
    auto* joint = go->AddComponent<HingeJoint2D>();
    joint->SetAutoConfigureConnectedAnchor(false);
    joint->SetConnectedBody(parentBody);
    joint->SetConnectedAnchor(parent->transform()->InverseTransformPoint(go->transform()->position()));
    joint->SetLimits({-rotationLimit, rotationLimit});
    joint->SetUseLimits(true);
    ListJoint.emplace_back(joint);
    bodies[i]->SetMass(parentBody->mass() * massFalloffFactor);
  }

  // 6.
  for (size_t i = 0; i < colliders.size(); ++i)
    for (size_t j = i + 1; j < colliders.size(); ++j) Physics2D::IgnoreCollision(colliders[i], colliders[j]);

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
  for (const Proxy& p : proxies_)
    if (GameObject* go = p.object.Get(); go != nullptr && !go->isPendingDestroy()) Object::Destroy(go);
  if (GameObject* rr = ragdollRoot_.Get(); rr != nullptr && !rr->isPendingDestroy()) Object::Destroy(rr);
  proxies_.clear();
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
