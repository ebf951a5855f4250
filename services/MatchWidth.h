#pragma once
// Keeps a given world width across the screen, whatever its aspect: the camera's
// orthographic size = sceneWidth / screen width x 0.5 x screen height. The menu shows 10
// units across, the battle 24; a taller screen sees more above and below.
#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vec2.h"

class Camera;

class MatchWidth : public Component {
 public:
  float sceneWidth = 10;
  // When set, where the camera looks on a 16:9 screen. A wider screen (a shorter view)
  // keeps that view's bottom edge, so the ground stays in sight; the centre follows the
  // screen's shape every frame (a window can be resized) until something else moves the
  // camera, which then owns its place.
  std::optional<Vec2> centreAt16by9;

  // The orthographic size that shows `width` units across a screen of that size.
  static float OrthographicSizeFor(float width, int screenWidth, int screenHeight);
  // The centre that keeps the bottom edge of a 16:9 view centred on `centreAt16by9` with
  // `width` units across, on a screen of that size; a taller screen keeps the centre.
  static Vec2 CentreKeepingBottom(Vec2 centreAt16by9, float width, int screenWidth, int screenHeight);
  // Sizes the camera now (every frame does it after the routines).
  void Apply();

 protected:
  void Start() override;
  void OnEnable() override { Apply(); }
  void LateUpdate() override { Apply(); }

 private:
  Ref<Camera> _camera;
  std::optional<Vec2> placed_;  // where the centre rule last put the camera
};
