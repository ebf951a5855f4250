#pragma once
// What the world skeleton and the canvas skeleton share: the skeleton made from its data,
// its animation state, the frame step and the hooks that let code pose bones after the
// animations (aiming, a ragdoll).
//
// Each frame, in the Animation phase: the state advances (by the frame time times
// timeScale; 0 freezes), the tracks pose the skeleton, the local hooks run (code writes
// bone rotations and positions here and they stick), world transforms are computed, then
// the world hooks run (a ragdoll sets bones from its bodies).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationState.h"
#include "platform/anim/Skeleton.h"
#include "platform/core/Affine2D.h"
#include "platform/core/Component.h"
#include "platform/core/Vec2.h"

class SkeletonData;

class SkeletonComponent : public Component {
 public:
  using Hook = std::function<void(SkeletonComponent&)>;

  SkeletonComponent() = default;
  // Copies the settings, the skin and the mirroring; the copy starts its own state.
  SkeletonComponent(const SkeletonComponent& other);
  ~SkeletonComponent() override;

  // Settings (template values).
  std::string skeletonName;     // file assets/skeletons/<name>.json
  std::string initialSkinName;  // empty: the default skin only
  std::string animationName;    // started on track 0 when the skeleton is made
  bool loop = true;
  float timeScale = 1;
  bool unscaledTime = false;    // steps on unscaled time (the canvas variant does)

  // Makes the skeleton from its data (once). False (logged) when the data is missing.
  bool Initialize();
  // Uses given data instead of the named file (tests, tools); rebuilds the skeleton.
  void SetSkeletonData(std::shared_ptr<const SkeletonData> data);
  bool valid() const { return skeleton_ != nullptr; }
  Skeleton* skeleton();
  AnimationState* state();
  const SkeletonData* skeletonData();

  // Poses the skeleton from its state at once, in this very frame: Update(0), Apply, the
  // hooks and the world transforms.
  void ApplyNow();
  // Bones and slots back to the set-up pose (the tracks are left as they are), world
  // transforms included.
  void SetToSetupPose();
  // One frame: advance by `deltaSeconds` (before timeScale) and pose.
  void Step(float deltaSeconds);

  int AddUpdateLocal(Hook hook);
  int AddUpdateWorld(Hook hook);
  void RemoveHook(int id);

  Bone* FindBone(std::string_view boneName);
  // From skeleton space to the scene's space (the object's transform; the canvas variant
  // adds its pixels-per-unit scale).
  virtual Affine2D SkeletonToWorld() const;
  // A bone's transform in the scene's space (skeleton-to-world times the bone's world).
  Affine2D BoneToWorld(const Bone& bone) const { return SkeletonToWorld() * bone.world(); }
  Vec2 BoneWorldPosition(const Bone& bone) const;
  float BoneWorldRotation(const Bone& bone) const;
  Vec2 WorldToSkeleton(Vec2 world) const { return SkeletonToWorld().Inverse().Apply(world); }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  bool ReceivesFrameCallbacks() const override { return false; }

  std::unique_ptr<Skeleton> skeleton_;
  std::unique_ptr<AnimationState> state_;

 private:
  void Pose();
  std::shared_ptr<const SkeletonData> data_;
  std::shared_ptr<const Skin> copiedSkin_;
  float copiedScaleX_ = 1, copiedScaleY_ = 1;
  bool initFailed_ = false;
  struct HookEntry {
    int id;
    bool world;
    Hook fn;
  };
  std::vector<HookEntry> hooks_;
  int nextHookId_ = 1;
};
