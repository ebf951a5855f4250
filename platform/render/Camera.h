#pragma once
// The orthographic camera: its object's position is the view's centre; orthographicSize is
// half the view's height in world units (width follows the screen's aspect). The size may
// be changed every frame.
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Vec2.h"

class Camera : public Component {
 public:
  float orthographicSize = 5.4f;
  Color backgroundColor{0.53f, 0.76f, 0.92f, 1};

  // The camera tagged main (the first enabled one); null when there is none.
  static Camera* main();

  Vec2 WorldToScreenPoint(Vec2 world) const;  // screen pixels, origin top-left
  Vec2 ScreenToWorldPoint(Vec2 screen) const;
  // World units per screen pixel.
  float UnitsPerPixel() const;
  // Visible world rectangle.
  Vec2 ViewSize() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};
