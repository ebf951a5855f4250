#pragma once
// The orthographic camera: its object's position is the view's centre; orthographicSize is
// half the view's height in world units (width follows the screen's aspect). The size may
// be changed every frame. The camera does not turn with its object: the view stays upright.
#include "platform/core/Affine2D.h"
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Vec2.h"

class Camera : public Component {
 public:
  Camera() = default;
  Camera(const Camera& other) = default;
  ~Camera() override;

  float orthographicSize = 5.4f;
  Color backgroundColor{0.53f, 0.76f, 0.92f, 1};

  // The camera tagged main (the first enabled one); null when there is none. Without a
  // camera tagged "MainCamera" the first enabled camera serves.
  static Camera* main();
  static constexpr const char* kMainTag = "MainCamera";

  Vec2 WorldToScreenPoint(Vec2 world) const;  // screen pixels, origin top-left
  Vec2 ScreenToWorldPoint(Vec2 screen) const;
  // World units per screen pixel.
  float UnitsPerPixel() const;
  // Screen pixels per world unit.
  float PixelsPerUnit() const;
  // Visible world rectangle.
  Vec2 ViewSize() const;
  // World points to screen pixels (y flips), for renderers that draw through Graphics.
  Affine2D WorldToScreenMatrix() const;
  // The view's centre in the world.
  Vec2 position() const;

 protected:
  bool ReceivesFrameCallbacks() const override { return false; }
  void OnEnable() override;
  void OnDisable() override;
};
