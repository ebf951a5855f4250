#pragma once
// Keeps a given world width across the screen, whatever its aspect: the camera's
// orthographic size = sceneWidth / screen width x 0.5 x screen height. The menu shows 10
// units across, the battle 24; a taller screen sees more above and below.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Camera;

class MatchWidth : public Component {
 public:
  float sceneWidth = 10;

  // The orthographic size that shows `width` units across a screen of that size.
  static float OrthographicSizeFor(float width, int screenWidth, int screenHeight);
  // Sizes the camera now (every frame does it after the routines).
  void Apply();

 protected:
  void Start() override;
  void OnEnable() override { Apply(); }
  void LateUpdate() override { Apply(); }

 private:
  Ref<Camera> _camera;
};
