// A small layout drawn by the software renderer and checked at a few pixels: fills, a canvas
// group's opacity, a clip, and the one sort of canvases and world renderers.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/LayoutLoader.h"
#include "tests/support/EngineLoop.h"

namespace {

struct Rgb {
  int r, g, b;
};

std::ostream& operator<<(std::ostream& os, const Rgb& c) { return os << "(" << c.r << "," << c.g << "," << c.b << ")"; }

// 320 x 180 screen, camera 50 px a unit; the canvas is 1920 x 1080 units at 1/6 px a unit,
// so canvas (x, y) lands at screen (160 + x / 6, 90 - y / 6).
const char* kShot = R"(
<layout>
  <canvas name="Shot" mode="camera" order="6">
    <panel name="Left" anchor="left-stretch" size="600 0" color="#ff0000" radius="0"/>
    <image name="Bar" pos="300 300" size="600 120" color="#00ff00" fillMethod="horizontal" fill="0.5"/>
    <image name="Clock" pos="-300 300" size="240 240" color="#ffff00" fillMethod="radial360" fillOrigin="top" fill="0.25"/>
    <group name="Faded" pos="300 -300" size="300 300" alpha="0.5">
      <panel name="White" anchor="stretch" color="#ffffff" radius="0"/>
    </group>
    <mask name="Window" pos="-300 -300" size="120 120">
      <panel name="Big" size="600 600" color="#0000ff" radius="0"/>
    </mask>
    <panel name="Under" pos="-120 0" size="240 240" color="#808080" radius="0"/>
  </canvas>
</layout>)";

class UiScreenshot : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::SetSize(320, 180);
    loop = std::make_unique<EngineLoop>();
    RenderSystem::Init(true);
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = Camera::kMainTag;
    auto* camera = cam->AddComponent<Camera>();
    camera->orthographicSize = 1.8f;
    camera->backgroundColor = Color::Black();
    root = LayoutLoader::LoadText("shot", kShot);
    ASSERT_NE(root, nullptr);
    loop->Frame();
  }
  void TearDown() override {
    loop.reset();
    RenderSystem::Shutdown();
    Screen::SetSize(1280, 720);
  }
  void Draw() {
    std::unique_ptr<RenderTarget> target(RenderTarget::CreateSoftware(Screen::width(), Screen::height()));
    RenderSystem::DrawFrameInto(*target);
    if (pixels != nullptr) SDL_FreeSurface(pixels);
    pixels = SDL_ConvertSurfaceFormat(target->surface(), SDL_PIXELFORMAT_RGBA32, 0);
  }
  Rgb At(int x, int y) const {
    const auto* row = static_cast<const uint8_t*>(pixels->pixels) + static_cast<ptrdiff_t>(y) * pixels->pitch;
    return {row[x * 4], row[x * 4 + 1], row[x * 4 + 2]};
  }
  ::testing::AssertionResult Is(int x, int y, Rgb want, int tolerance = 6) const {
    const Rgb got = At(x, y);
    if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
        std::abs(got.b - want.b) <= tolerance)
      return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "at " << x << "," << y << " got " << got << ", want " << want;
  }
  ~UiScreenshot() override {
    if (pixels != nullptr) SDL_FreeSurface(pixels);
  }

  std::unique_ptr<EngineLoop> loop;
  GameObject* root = nullptr;
  SDL_Surface* pixels = nullptr;
};

TEST_F(UiScreenshot, DrawsFillsGroupsAndClipsWhereTheLayoutSays) {
  Draw();
  const Rgb black{0, 0, 0};
  EXPECT_TRUE(Is(50, 90, {255, 0, 0}));     // the left strip
  EXPECT_TRUE(Is(170, 40, {0, 255, 0}));    // the bar's filled half
  EXPECT_TRUE(Is(250, 40, black));          // its empty half
  EXPECT_TRUE(Is(120, 30, {255, 255, 0}));  // a quarter from the top, clockwise: top right
  EXPECT_TRUE(Is(100, 30, black));
  EXPECT_TRUE(Is(120, 50, black));
  EXPECT_TRUE(Is(210, 140, {128, 128, 128}, 10));  // white at half opacity
  EXPECT_TRUE(Is(110, 140, {0, 0, 255}));   // inside the window
  EXPECT_TRUE(Is(125, 140, black));         // the big panel, clipped away
  EXPECT_TRUE(Is(140, 100, {128, 128, 128}));
}

TEST_F(UiScreenshot, CanvasesAndWorldRenderersShareOneSort) {
  GameObject* disc = GameObject::Create("Disc");
  auto* shapes = disc->AddComponent<ShapeRenderer>();
  shapes->AddCircle({-0.4f, 0}, 0.3f, Color(0, 1, 1));  // screen (140, 90), 15 px
  shapes->sortingOrder = 7;
  Draw();
  EXPECT_TRUE(Is(140, 90, {0, 255, 255}));  // 7 over the canvas at 6
  root->GetComponent<Canvas>()->sortingOrder = 8;
  Draw();
  EXPECT_TRUE(Is(140, 90, {128, 128, 128}));  // and under it at 8
}

}  // namespace
