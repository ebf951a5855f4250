#pragma once
// The root of an interface tree. A root canvas (or a nested one that overrides sorting) is a
// drawable of the render room, so canvases and world renderers sort together by sorting
// layer, then order. A nested canvas without the override is drawn as part of its parent.
//
// A root canvas in screen overlay or camera space is fitted to the screen every frame before
// layout: its rectangle is the screen size divided by the scale factor (see CanvasScaler).
#include <string>
#include <vector>

#include "platform/core/Affine2D.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vec2.h"
#include "platform/render/Camera.h"
#include "platform/render/IDrawable.h"
#include "platform/ui/CanvasRenderMode.h"
#include "platform/ui/Rect.h"

class RectTransform;

class Canvas : public Component, public IDrawable {
 public:
  Canvas() = default;
  Canvas(const Canvas& other);
  ~Canvas() override;

  CanvasRenderMode renderMode = CanvasRenderMode::CameraSpace;
  // Distance in front of the camera; kept for code that reads it (depth does not order drawing).
  float planeDistance = 10;
  // Null: the main camera.
  Ref<Camera> worldCamera;
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;
  // A nested canvas with this set sorts on its own (the flying icons, a display moved in front
  // of a screen).
  bool overrideSorting = false;

  // Canvas units to screen pixels on a fitted canvas (set by the scaler); 1 without one.
  float scaleFactor() const { return scaleFactor_; }
  void SetScaleFactor(float f);

  RectTransform* rectTransform() const;
  bool isRootCanvas() const;
  Canvas* rootCanvas() const;
  // The canvas whose drawable draws this one (itself, or the nearest ancestor that sorts on its own).
  const Canvas* sortingCanvas() const;
  bool SortsOnItsOwn() const { return isRootCanvas() || overrideSorting; }
  Camera* camera() const;

  // World space of this canvas tree to screen pixels (origin top-left), and back.
  Affine2D WorldToScreenMatrix() const;
  Vec2 WorldToScreen(Vec2 world) const { return WorldToScreenMatrix().Apply(world); }
  Vec2 ScreenToWorld(Vec2 screen) const { return WorldToScreenMatrix().Inverse().Apply(screen); }

  // Fits a root canvas to the screen or camera now (the frame does it before layout).
  void Fit();
  // Fits every live canvas and keeps the drawable registrations current.
  static void FitAll();
  // Every enabled canvas on an active object.
  static const std::vector<Canvas*>& LiveCanvases();

  // Sort key among canvases: layer, order, then when it started drawing.
  int SortingLayerValue() const override;
  int SortingOrder() const override;
  long long registrationSequence() const { return sequence_; }
  bool IsVisible() const override;
  void Draw() override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  bool ReceivesFrameCallbacks() const override { return false; }

 private:
  void UpdateRegistration();

  float scaleFactor_ = 1;
  bool registered_ = false;
  long long sequence_ = 0;
};
