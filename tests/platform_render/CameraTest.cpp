// World-to-screen conversion of the orthographic camera, its size changing frame by frame,
// and which camera is the main one.
#include <cmath>

#include "tests/platform_render/RenderFixture.h"

namespace {
class CameraTest : public RenderFixture {};

void ExpectPoint(Vec2 got, Vec2 want) {
  EXPECT_NEAR(got.x, want.x, 1e-3f);
  EXPECT_NEAR(got.y, want.y, 1e-3f);
}

TEST_F(CameraTest, WorldPointsLandOnScreenPixelsYDown) {
  // 320 x 180 screen, half height 1.8: 50 pixels a unit, the camera's position in the middle.
  struct Case {
    Vec2 world, screen;
  };
  const Case cases[] = {{{0, 0}, {160, 90}},
                        {{1, 1}, {210, 40}},
                        {{-3.2f, -1.8f}, {0, 180}},
                        {{3.2f, 1.8f}, {320, 0}},
                        {{0.5f, -0.2f}, {185, 100}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "world " << c.world.x << "," << c.world.y);
    ExpectPoint(camera_->WorldToScreenPoint(c.world), c.screen);
    ExpectPoint(camera_->ScreenToWorldPoint(c.screen), c.world);
  }
  EXPECT_NEAR(camera_->PixelsPerUnit(), 50.0f, 1e-4f);
  EXPECT_NEAR(camera_->UnitsPerPixel(), 0.02f, 1e-6f);
  ExpectPoint(camera_->ViewSize(), {6.4f, 3.6f});
}

TEST_F(CameraTest, FollowsItsObjectsPosition) {
  cameraObject_->transform()->SetPosition({2, 1});
  ExpectPoint(camera_->WorldToScreenPoint({2, 1}), {160, 90});
  ExpectPoint(camera_->WorldToScreenPoint({3, 1}), {210, 90});
  ExpectPoint(camera_->ScreenToWorldPoint({0, 0}), {2 - 3.2f, 1 + 1.8f});
}

TEST_F(CameraTest, SizeSetEveryFrameTakesEffectAtOnce) {
  for (int frame = 1; frame <= 5; ++frame) {
    camera_->orthographicSize = 0.9f * frame;
    loop_->Frame();
    const float ppu = 90.0f / (0.9f * frame);
    EXPECT_NEAR(camera_->PixelsPerUnit(), ppu, 1e-3f);
    ExpectPoint(camera_->WorldToScreenPoint({1, 0}), {160 + ppu, 90});
    ExpectPoint(camera_->ViewSize(), {2 * 0.9f * frame * 320.0f / 180.0f, 2 * 0.9f * frame});
  }
}

TEST_F(CameraTest, FollowsTheScreenSize) {
  Screen::SetSize(640, 360);
  ExpectPoint(camera_->WorldToScreenPoint({1, 1}), {420, 80});  // 100 px a unit now
  ExpectPoint(camera_->ViewSize(), {6.4f, 3.6f});
}

TEST_F(CameraTest, ADegenerateSizeStaysFinite) {
  for (float size : {0.0f, -3.0f}) {
    camera_->orthographicSize = size;
    const Vec2 p = camera_->WorldToScreenPoint({1, 1});
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    const Vec2 w = camera_->ScreenToWorldPoint({10, 10});
    EXPECT_TRUE(std::isfinite(w.x) && std::isfinite(w.y));
  }
}

TEST_F(CameraTest, TheMainCameraIsTheEnabledOneTaggedMain) {
  EXPECT_EQ(Camera::main(), camera_);
  // An untagged camera enabled first does not take over from the tagged one.
  auto* other = GameObject::Create("Other")->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), camera_);
  camera_->SetEnabled(false);
  EXPECT_EQ(Camera::main(), other);  // without a tagged camera the first enabled one serves
  camera_->SetEnabled(true);
  EXPECT_EQ(Camera::main(), camera_);
  Object::DestroyImmediate(cameraObject_);
  EXPECT_EQ(Camera::main(), other);
  other->gameObject()->SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
}
}  // namespace
