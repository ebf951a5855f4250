/*
 * Puts a skeleton in the scene's draw list while it is enabled and draws it through the main
 * camera. Drawing reads skeleton_ directly, so a skeleton not made yet is skipped, not built here.
 */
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
  SkeletonDrawer::Draw(*skeleton_, camera->WorldToScreenMatrix() * SkeletonToWorld(), color);
}

void SkeletonAnimation::OnEnable() {
  SkeletonComponent::OnEnable();
  RenderSystem::Register(this);
}

void SkeletonAnimation::OnDisable() {
  // Undoes OnEnable in reverse order.
  RenderSystem::Unregister(this);
  SkeletonComponent::OnDisable();
}
