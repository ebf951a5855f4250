/*
 * Sets the camera's orthographic size from the screen's shape and, while a 16:9 centre is given,
 * its position too. Apply compares the current position with the one it last set to notice another
 * mover.
 */
#include "services/MatchWidth.h"

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"

float MatchWidth::OrthographicSizeFor(float width, int screenWidth, int screenHeight) {
  // Without a usable screen size the shape is taken as 16:9.
  if (screenWidth <= 0 || screenHeight <= 0) return width * 0.5f * 9.0f / 16.0f;
  return width / static_cast<float>(screenWidth) * 0.5f * static_cast<float>(screenHeight);
}

Vec2 MatchWidth::CentreKeepingBottom(Vec2 centreAt16by9, float width, int screenWidth, int screenHeight) {
  const float reference = OrthographicSizeFor(width, 16, 9);
  const float half = OrthographicSizeFor(width, screenWidth, screenHeight);
  if (half >= reference) return centreAt16by9;
  // With 10 units across on a 2000 by 1000 screen, half is 2.5 against a reference of 2.8125, so
  // the centre drops by 0.3125.
  return {centreAt16by9.x, centreAt16by9.y - (reference - half)};
}

void MatchWidth::Start() {
  _camera = GetComponent<Camera>();
  Apply();
}

void MatchWidth::Apply() {
  if (!_camera) _camera = GetComponent<Camera>();
  if (Camera* camera = _camera.Get())
    camera->orthographicSize = OrthographicSizeFor(sceneWidth, Screen::width(), Screen::height());
  if (!centreAt16by9) return;
  Transform* t = transform();
  if (placed_ && (t->position() - *placed_).Magnitude() > 1e-5f) {
    centreAt16by9.reset();  // moved by someone else (the battle entry): the place is theirs
    return;
  }
  placed_ = CentreKeepingBottom(*centreAt16by9, sceneWidth, Screen::width(), Screen::height());
  t->SetPosition(*placed_);
}
