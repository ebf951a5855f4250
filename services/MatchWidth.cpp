#include "services/MatchWidth.h"

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/render/Camera.h"

float MatchWidth::OrthographicSizeFor(float width, int screenWidth, int screenHeight) {
  if (screenWidth <= 0 || screenHeight <= 0) return width * 0.5f * 9.0f / 16.0f;
  return width / static_cast<float>(screenWidth) * 0.5f * static_cast<float>(screenHeight);
}

void MatchWidth::Start() {
  _camera = GetComponent<Camera>();
  Apply();
}

void MatchWidth::Apply() {
  if (!_camera) _camera = GetComponent<Camera>();
  if (Camera* camera = _camera.Get())
    camera->orthographicSize = OrthographicSizeFor(sceneWidth, Screen::width(), Screen::height());
}
