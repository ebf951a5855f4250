/*
 * Makes a skeleton and its animation state on first use, then poses them once per step. Step
 * advances the state and calls Pose, which applies the tracks, runs the local hooks, computes
 * world transforms and runs the world hooks; ApplyNow takes the same path with zero time. The
 * accessors go through Initialize, so asking for the skeleton can build it. Enabling and disabling
 * add and remove the component at AnimationSystem.
 */
#include "platform/anim/SkeletonComponent.h"

#include "platform/anim/AnimationSystem.h"
#include "platform/anim/SkeletonData.h"
#include "platform/anim/SkeletonDataCache.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/sys/Log.h"

SkeletonComponent::SkeletonComponent(const SkeletonComponent& other)
    : Component(other),
      skeletonName(other.skeletonName),
      initialSkinName(other.initialSkinName),
      animationName(other.animationName),
      loop(other.loop),
      timeScale(other.timeScale),
      unscaledTime(other.unscaledTime),
      data_(other.data_) {
  // A live source passes on the data, skin and mirroring it has now, which may differ from its
  // settings; Initialize applies them when the copy builds its own skeleton. Hooks are not copied.
  if (other.skeleton_) {
    data_ = other.skeleton_->dataShared();
    copiedSkin_ = other.skeleton_->skinShared();
    copiedScaleX_ = other.skeleton_->scaleX;
    copiedScaleY_ = other.skeleton_->scaleY;
  }
}

SkeletonComponent::~SkeletonComponent() = default;

bool SkeletonComponent::Initialize() {
  if (skeleton_) return true;
  if (initFailed_) return false;
  // Not configured yet (added by code, fields set next): try again on first use.
  if (!data_ && skeletonName.empty()) return false;
  if (!data_) data_ = SkeletonDataCache::Get(skeletonName);
  if (!data_) {
    // Remembered so that later calls return at once and the error is logged once; SetSkeletonData
    // clears it.
    initFailed_ = true;
    Log::Error(Log::Line("Object '", gameObject() ? gameObject()->name : std::string("?"), "' has no skeleton to show"));
    return false;
  }
  skeleton_ = std::make_unique<Skeleton>(data_);
  state_ = std::make_unique<AnimationState>(data_);
  skeleton_->scaleX = copiedScaleX_;
  skeleton_->scaleY = copiedScaleY_;
  // A copied skin wins over initialSkinName. The slots are reset after either, so their set-up
  // attachments come from the chosen skin.
  if (copiedSkin_) {
    skeleton_->SetSkin(copiedSkin_);
  } else if (!initialSkinName.empty()) {
    skeleton_->SetSkin(std::string_view(initialSkinName));
  }
  skeleton_->SetSlotsToSetupPose();
  if (!animationName.empty()) state_->SetAnimation(0, animationName, loop);
  ApplyNow();
  return true;
}

void SkeletonComponent::SetSkeletonData(std::shared_ptr<const SkeletonData> data) {
  // skeletonName stays as it was, so null data makes Initialize fall back to the named file.
  data_ = std::move(data);
  skeleton_.reset();
  state_.reset();
  copiedSkin_.reset();
  initFailed_ = false;
  Initialize();
}

Skeleton* SkeletonComponent::skeleton() { return Initialize() ? skeleton_.get() : nullptr; }
AnimationState* SkeletonComponent::state() { return Initialize() ? state_.get() : nullptr; }
const SkeletonData* SkeletonComponent::skeletonData() { return Initialize() ? data_.get() : nullptr; }

void SkeletonComponent::Awake() { Initialize(); }

void SkeletonComponent::OnEnable() { AnimationSystem::AddSkeleton(this); }

void SkeletonComponent::OnDisable() { AnimationSystem::RemoveSkeleton(this); }

void SkeletonComponent::Step(float deltaSeconds) {
  if (!Initialize()) return;
  state_->Update(deltaSeconds * timeScale);
  Pose();
}

void SkeletonComponent::ApplyNow() {
  if (!skeleton_) return;
  state_->Update(0);
  Pose();
}

void SkeletonComponent::SetToSetupPose() {
  if (!Initialize()) return;
  skeleton_->SetToSetupPose();
  skeleton_->UpdateWorldTransform();
}

void SkeletonComponent::Pose() {
  state_->Apply(*skeleton_);
  // Hooks may remove themselves or add others: run over a copy of the ids.
  std::vector<int> ids;
  for (const HookEntry& h : hooks_)
    if (!h.world) ids.push_back(h.id);
  for (int id : ids)
    for (HookEntry& h : hooks_)
      if (h.id == id) {
        // Runs a copy of the function: a hook that removes itself would otherwise destroy the
        // object being called. The break matters too, since the call may have changed hooks_ and
        // invalidated the loop's iterators.
        Hook fn = h.fn;
        fn(*this);
        break;
      }
  skeleton_->UpdateWorldTransform();
  // Collected only now, so a world hook added by a local hook above runs in this same pose. World
  // transforms are not recomputed after this pass, so what a world hook writes to them stays.
  ids.clear();
  for (const HookEntry& h : hooks_)
    if (h.world) ids.push_back(h.id);
  for (int id : ids)
    for (HookEntry& h : hooks_)
      if (h.id == id) {
        Hook fn = h.fn;
        fn(*this);
        break;
      }
}

int SkeletonComponent::AddUpdateLocal(Hook hook) {
  const int id = nextHookId_++;
  hooks_.push_back({id, false, std::move(hook)});
  return id;
}

int SkeletonComponent::AddUpdateWorld(Hook hook) {
  const int id = nextHookId_++;
  hooks_.push_back({id, true, std::move(hook)});
  return id;
}

void SkeletonComponent::RemoveHook(int id) {
  std::erase_if(hooks_, [id](const HookEntry& h) { return h.id == id; });
}

Bone* SkeletonComponent::FindBone(std::string_view boneName) {
  Skeleton* s = skeleton();
  return s ? s->FindBone(boneName) : nullptr;
}

Affine2D SkeletonComponent::SkeletonToWorld() const { return transform()->LocalToWorld(); }

Vec2 SkeletonComponent::BoneWorldPosition(const Bone& bone) const {
  return SkeletonToWorld().Apply(bone.worldPosition());
}

float SkeletonComponent::BoneWorldRotation(const Bone& bone) const {
  return (SkeletonToWorld() * bone.world()).RotationDegrees();
}
