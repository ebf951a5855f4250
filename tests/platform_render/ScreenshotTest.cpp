// A tiny scene drawn to PNG and checked at known pixels, and the frame's one sort.
#include <filesystem>

#include "platform/core/Engine.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/platform_render/RenderFixture.h"

namespace {
class ScreenshotTest : public RenderFixture {
 protected:
  // Red 1x1 unit sprite left of centre, blue circle right of centre, green thick line along
  // the bottom. The camera shows x -3.2..3.2 and y -1.8..1.8 at 50 px a unit.
  void BuildScene() {
    auto* spriteObject = GameObject::Create("Red");
    spriteObject->transform()->SetPosition({-2, 0});
    auto* sr = spriteObject->AddComponent<SpriteRenderer>();
    sr->sprite = Sprite::FromTexture(SolidTexture(100, 100, {255, 0, 0, 255}), "red");

    auto* shapes = GameObject::Create("Shapes")->AddComponent<ShapeRenderer>();
    shapes->AddCircle({2, 0}, 0.5f, Color(0, 0, 1));
    shapes->AddLine({-2, -1.4f}, {2, -1.4f}, 0.2f, Color(0, 1, 0));
  }
};

TEST_F(ScreenshotTest, WritesThePngOfTheSceneAtKnownPixels) {
  camera_->backgroundColor = Color::FromBytes(20, 30, 40);
  BuildScene();
  const auto file = (ScratchDir() / "scene.png").string();
  ASSERT_TRUE(RenderSystem::WriteScreenshotNow(file));
  auto png = Pixels::ReadPng(file);
  ASSERT_NE(png, nullptr);
  EXPECT_EQ(png->width(), kWidth);
  EXPECT_EQ(png->height(), kHeight);
  EXPECT_TRUE(Near(png->At(60, 90), {255, 0, 0, 255}));   // sprite centre (-2, 0)
  EXPECT_TRUE(Near(png->At(40, 72), {255, 0, 0, 255}));   // inside its top-left quarter
  EXPECT_TRUE(Near(png->At(260, 90), {0, 0, 255, 255}));  // circle centre (2, 0)
  EXPECT_TRUE(Near(png->At(260, 70), {0, 0, 255, 255}));  // 0.4 units up, inside the radius
  EXPECT_TRUE(Near(png->At(160, 160), {0, 255, 0, 255})); // line at y -1.4
  EXPECT_TRUE(Near(png->At(5, 5), {20, 30, 40, 255}));    // background
  EXPECT_TRUE(Near(png->At(260, 110 + 10), {20, 30, 40, 255}));  // below the circle
  EXPECT_TRUE(Near(png->At(160, 90), {20, 30, 40, 255}));        // between the shapes
}

TEST_F(ScreenshotTest, ARequestedScreenshotDrawsTheNextHeadlessFrameOnly) {
  BuildScene();
  const auto file = (ScratchDir() / "next.png").string();
  loop_->Frame();
  EXPECT_FALSE(std::filesystem::exists(file));
  RenderSystem::RequestScreenshot(file);
  EXPECT_EQ(RenderSystem::pendingScreenshot(), file);
  loop_->Frame();
  ASSERT_TRUE(std::filesystem::exists(file));
  EXPECT_EQ(RenderSystem::pendingScreenshot(), "");
  auto png = Pixels::ReadPng(file);
  ASSERT_NE(png, nullptr);
  EXPECT_TRUE(Near(png->At(60, 90), {255, 0, 0, 255}));
  // Rendering stays off for the frames after it.
  EXPECT_FALSE(Engine::RenderEnabled());
}

TEST_F(ScreenshotTest, AnUnwritablePathFailsWithALogLine) {
  Log::StartCapture();
  EXPECT_FALSE(RenderSystem::WriteScreenshotNow((ScratchDir() / "no-such-dir" / "x.png").string()));
  EXPECT_TRUE(Log::CapturedContains("Cannot write the screenshot"));
  EXPECT_FALSE(RenderSystem::WriteScreenshotNow(""));
}
}  // namespace
