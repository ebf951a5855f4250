#pragma once
// Base of the world's renderers (sprites, shapes, particles, trails; skeletons build on it
// too): a sorting layer and order, and a place in the frame's one sort while the component
// is active and enabled. Subclasses draw in world units through the main camera.
#include <string>

#include "platform/core/Affine2D.h"
#include "platform/core/Component.h"
#include "platform/render/IDrawable.h"

class Camera;

class Renderer : public Component, public IDrawable {
 public:
  Renderer() = default;
  Renderer(const Renderer& other) = default;
  ~Renderer() override;

  int sortingOrder = 0;
  const std::string& sortingLayerName() const { return sortingLayerName_; }
  void SetSortingLayerName(std::string name);

  int SortingLayerValue() const override;
  int SortingOrder() const override { return sortingOrder; }
  bool IsVisible() const override { return isActiveAndEnabled(); }

 protected:
  // Subclasses overriding these call them first.
  void OnEnable() override;
  void OnDisable() override;
  bool ReceivesFrameCallbacks() const override { return false; }
  // The object's local space to screen pixels through the main camera; false when there
  // is no camera (then nothing is drawn).
  bool LocalToScreen(Affine2D& out) const;
  // The world to screen pixels; false without a camera.
  static bool WorldToScreen(Affine2D& out);

 private:
  std::string sortingLayerName_ = "Default";
};
