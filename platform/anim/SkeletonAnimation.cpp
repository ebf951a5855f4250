#include "platform/anim/SkeletonAnimation.h"

#include "platform/anim/SkeletonDrawer.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SortingLayers.h"

int SkeletonAnimation::SortingLayerValue() const { return SortingLayers::Value(sortingLayerName); }

bool SkeletonAnimation::IsVisible() const { return isActiveAndEnabled() && skeleton_ != nullptr && color.a > 0; }

void SkeletonAnimation::Draw() {
  Camera* camera = Camera::main();
  if (camera == nullptr || !skeleton_) return;
  // The camera's world-to-screen map from three points (it is affine).
  const Vec2 o = camera->WorldToScreenPoint({0, 0});
  const Vec2 ex = camera->WorldToScreenPoint({1, 0}) - o;
  const Vec2 ey = camera->WorldToScreenPoint({0, 1}) - o;
  const Affine2D worldToScreen{ex.x, ex.y, ey.x, ey.y, o.x, o.y};
  SkeletonDrawer::Draw(*skeleton_, worldToScreen * SkeletonToWorld(), color);
}

void SkeletonAnimation::OnEnable() {
  SkeletonComponent::OnEnable();
  RenderSystem::Register(this);
}

void SkeletonAnimation::OnDisable() {
  RenderSystem::Unregister(this);
  SkeletonComponent::OnDisable();
}
