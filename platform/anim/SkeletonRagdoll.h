#pragma once
// Turns a skeleton into a ragdoll: a body for the starting bone and each bone below it
// (stop bones and theirs left out), hinge joints between them, and the bones following the
// bodies from then on. The game's character ragdoll builds on this.
//
// Apply(), in order:
//  1. mix = 1, active, new empty lists of bodies and joints.
//  2. Depth first from the starting bone, every bone not stopped gets a proxy object named
//     after it, on colliderLayer, a child of this object at the bone's world pose; its
//     colliders are the bone's bounding boxes, else a circle of radius thickness / 2 (a bone
//     of length 0) or a box of (length, thickness) centred at half its length; triggers when
//     isTrigger; a body with gravityScale (an existing one stays).
//  3. The starting bone's body is the root body: kinematic when pinStartBone, mass rootMass.
//  4. "RagdollRoot" is made under this object at the starting bone's position (its parent
//     bone's, unless the starting bone is the root) with that bone's rotation; the starting
//     proxy hangs from it, every other proxy from its parent bone's proxy.
//  5. Each proxy under a bodied parent gets a hinge joint to it: no automatic anchor, the
//     connected anchor at the proxy's position in the parent's space, limits of +-rotationLimit;
//     its mass is the parent's mass times massFalloffFactor.
//  6. The proxies' colliders ignore one another.
//  7. Utility bones overriding this skeleton's bones are destroyed, with a warning naming them.
//  8. Our skeletons have no constraints, so disableIK and disableOtherConstraints change nothing.
//  9. The bones follow the bodies from then on, blended by mix (after the animations).
// Steps 2 to 6 run in one creation batch: each proxy joins the simulation once, complete,
// when the batch ends (a death then costs a fraction of a millisecond, see bench/anim_bench).
// Remove() switches the bodies off at once and destroys the parts (joints with them) a few a
// frame afterwards, children first, so a ragdoll removed and another made in the same frame
// do not add up.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Affine2D.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Vec2.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/Rigidbody2D.h"

class Bone;
class GameObject;
class Skeleton;
class SkeletonComponent;

class SkeletonRagdoll : public Component {
 public:
  SkeletonRagdoll() = default;
  // Settings only; a copy starts without a ragdoll.
  SkeletonRagdoll(const SkeletonRagdoll& other);
  ~SkeletonRagdoll() override;

  std::string startingBoneName;
  std::vector<std::string> stopBoneNames;
  bool applyOnStart = false;
  bool disableIK = true;
  bool disableOtherConstraints = false;
  bool pinStartBone = false;
  float gravityScale = 1;
  float thickness = 0.125f;
  float rotationLimit = 20;
  float rootMass = 20;
  float massFalloffFactor = 0.4f;
  int colliderLayer = 0;
  float mix = 1;
  bool isTrigger = true;

  bool isActive = false;
  std::vector<Ref<Rigidbody2D>> Rigidbodies;  // creation order: depth first from the start
  std::vector<Ref<HingeJoint2D>> ListJoint;

  void Apply();
  // Every body gets, once, a force of (a draw in [-force.x, force.x], force.y) x 10.
  void Explose(Vec2 force);
  // The first body whose object has that name; null when none.
  Rigidbody2D* GetRigidByName(const std::string& name) const;
  // Destroys every joint made by Apply (the list keeps its entries; twice is harmless).
  void DestroyAllJoint();
  void EditTag(const std::string& tagName);
  // Takes the ragdoll off: its bodies leave the simulation at once, its parts are destroyed
  // over the next few frames; the bones are the animation's again.
  void Remove();
  Rigidbody2D* RootRigidbody() const { return root_.Get(); }
  GameObject* ragdollRoot() const;
  // The starting proxy's offset from this object when the ragdoll was made.
  Vec2 rootOffset() const { return rootOffset_; }
  GameObject* ProxyOf(const std::string& boneName) const;

  // The skeleton ragdolled: on this object, else the first one above it.
  SkeletonComponent* skeletonComponent() const;

 protected:
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  struct Proxy {
    int bone;
    int parent;  // index of the parent's proxy; -1 for the starting one
    Ref<GameObject> object;
  };
  void FollowBodies(SkeletonComponent& skeleton);
  bool LyingStill(const Skeleton& skeleton) const;
  // The world of the bone the starting bone hangs from (the skeleton's root matrix for none).
  Affine2D RootParentWorld(const Skeleton& skeleton) const;
  // Destroys up to `most` parts of removed ragdolls, the last parked first.
  void ClearParkedParts(size_t most);
  Routine ClearParked();
  std::vector<Proxy> proxies_;
  std::vector<Ref<GameObject>> parked_;  // parts of removed ragdolls, parents before children
  bool clearing_ = false;
  std::vector<Affine2D> worldScratch_;
  // The bones' values as the last follow set them, per proxy, and the pose clock then.
  struct Followed {
    bool alive = false;
    std::array<float, 3> bone{};  // x, y, rotation
  };
  std::vector<Followed> followed_;
  float followedMix_ = 1;
  Affine2D followedRootParent_;
  uint64_t followedAt_ = 0;
  Ref<GameObject> ragdollRoot_;
  Ref<Rigidbody2D> root_;
  Ref<SkeletonComponent> hooked_;
  int hookId_ = 0;
  Vec2 rootOffset_{};
};
