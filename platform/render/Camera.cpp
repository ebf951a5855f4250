/*
 * Keeps a list of enabled cameras and converts between world units and screen pixels. OnEnable and
 * OnDisable maintain the list that main() searches, and the destructor removes the camera too, so
 * no dead pointer stays behind. The conversions are worked out afresh from the current size,
 * position and screen on each call, so nothing needs refreshing after a change.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/core/Transform.h"

namespace {
// Enabled cameras in the order they were enabled. Never destroyed (cameras may die at exit).
std::vector<Camera*>& Enabled() {
  static auto* cameras = new std::vector<Camera*>();
  return *cameras;
}

void Drop(Camera* camera) {
  auto& all = Enabled();
  all.erase(std::remove(all.begin(), all.end(), camera), all.end());
}

// Guards against a zero or negative size turning the view inside out.
float HalfHeight(const Camera& camera) { return std::max(camera.orthographicSize, 1e-4f); }
}  // namespace

Camera::~Camera() { Drop(this); }

void Camera::OnEnable() {
  // Dropping first prevents a duplicate entry; enabling again moves the camera to the back.
  Drop(this);
  Enabled().push_back(this);
}

void Camera::OnDisable() { Drop(this); }

Camera* Camera::main() {
  const auto& all = Enabled();
  for (Camera* c : all)
    if (c->gameObject() != nullptr && c->gameObject()->CompareTag(kMainTag)) return c;
  return all.empty() ? nullptr : all.front();
}

Vec2 Camera::position() const { return transform() != nullptr ? transform()->position() : Vec2{}; }

// With a size of 5.4 and a screen 1080 pixels high this is 10.8 / 1080 = 0.01.
float Camera::UnitsPerPixel() const { return 2.0f * HalfHeight(*this) / static_cast<float>(Screen::height()); }

float Camera::PixelsPerUnit() const { return static_cast<float>(Screen::height()) / (2.0f * HalfHeight(*this)); }

Vec2 Camera::ViewSize() const {
  const float h = 2.0f * HalfHeight(*this);
  return {h * static_cast<float>(Screen::width()) / static_cast<float>(Screen::height()), h};
}

Affine2D Camera::WorldToScreenMatrix() const {
  const float ppu = PixelsPerUnit();
  const Vec2 c = position();
  // x' = (x - cx) * ppu + W/2 ; y' = H/2 - (y - cy) * ppu
  return {ppu, 0, 0, -ppu, Screen::width() * 0.5f - c.x * ppu, Screen::height() * 0.5f + c.y * ppu};
}

Vec2 Camera::WorldToScreenPoint(Vec2 world) const { return WorldToScreenMatrix().Apply(world); }

// Inverse of WorldToScreenMatrix, written out directly. At 0.01 units per pixel on 1920 x 1080
// with the camera at (2, 1), pixel (0, 0) maps to (-7.6, 6.4).
Vec2 Camera::ScreenToWorldPoint(Vec2 screen) const {
  const float upp = UnitsPerPixel();
  const Vec2 c = position();
  return {c.x + (screen.x - Screen::width() * 0.5f) * upp, c.y + (Screen::height() * 0.5f - screen.y) * upp};
}
