/*
 * Keeps a renderer registered with RenderSystem from OnEnable to OnDisable, and builds the
 * matrices subclasses draw with from the main camera.
 */
#include "platform/render/Renderer.h"

#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SortingLayers.h"

// Repeats what OnDisable does, so destruction unregisters the object on its own.
Renderer::~Renderer() { RenderSystem::Unregister(this); }

void Renderer::SetSortingLayerName(std::string name) { sortingLayerName_ = std::move(name); }

int Renderer::SortingLayerValue() const { return SortingLayers::Value(sortingLayerName_); }

void Renderer::OnEnable() { RenderSystem::Register(this); }

void Renderer::OnDisable() { RenderSystem::Unregister(this); }

bool Renderer::WorldToScreen(Affine2D& out) {
  const Camera* camera = Camera::main();
  if (camera == nullptr) return false;
  out = camera->WorldToScreenMatrix();
  return true;
}

bool Renderer::LocalToScreen(Affine2D& out) const {
  Affine2D world;
  if (!WorldToScreen(world) || transform() == nullptr) return false;
  // The right-hand matrix applies first: local to world, then world to screen.
  out = world * transform()->LocalToWorld();
  return true;
}
