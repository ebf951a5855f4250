// Skeletons on screen: stick limbs drawn where the bones are, sorted with canvases by
// order, the canvas variant drawn through its canvas, and the character viewer scene.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "platform/anim/SkeletonAnimation.h"
#include "platform/anim/SkeletonGraphic.h"
#include "platform/anim/SkeletonViewer.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/IDrawable.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/SortingLayers.h"
#include "tests/platform_anim/DollData.h"
#include "tests/support/EngineLoop.h"

namespace {
struct Rgb {
  int r, g, b;
};

// A stand-in for a canvas: fills the screen with one colour at its order.
class FullScreenPanel : public IDrawable {
 public:
  int order = 0;
  Color color = Color::FromBytes(40, 200, 60);
  int SortingLayerValue() const override { return SortingLayers::Value("Default"); }
  int SortingOrder() const override { return order; }
  bool IsVisible() const override { return true; }
  void Draw() override { Graphics::DrawConvexPolygon({{0, 0}, {320, 0}, {320, 180}, {0, 180}}, color); }
};

// A stand-in for a canvas that hosts a skeleton as one of its elements.
class CanvasHost : public IDrawable {
 public:
  ICanvasChildDrawable* child = nullptr;
  Affine2D elementToScreen;
  int SortingLayerValue() const override { return SortingLayers::Value("Default"); }
  int SortingOrder() const override { return 50; }
  bool IsVisible() const override { return true; }
  void Draw() override { child->DrawInCanvas(elementToScreen, 1); }
};

class DrawingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::SetSize(320, 180);
    loop_ = std::make_unique<EngineLoop>();
    RenderSystem::Init(true);
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = Camera::kMainTag;
    camera_ = cam->AddComponent<Camera>();
    camera_->orthographicSize = 1.8f;  // 50 px a unit, the origin in the middle
    camera_->backgroundColor = Color::White();
  }
  void TearDown() override {
    loop_.reset();
    RenderSystem::Shutdown();
    Screen::SetSize(1280, 720);
  }
  Rgb PixelAt(int x, int y) {
    std::unique_ptr<RenderTarget> target(RenderTarget::CreateSoftware(320, 180));
    RenderSystem::DrawFrameInto(*target);
    SDL_Surface* s = SDL_ConvertSurfaceFormat(target->surface(), SDL_PIXELFORMAT_RGBA32, 0);
    const auto* row = static_cast<const uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch;
    Rgb c{row[x * 4], row[x * 4 + 1], row[x * 4 + 2]};
    SDL_FreeSurface(s);
    return c;
  }
  static bool IsInk(Rgb c) { return c.r < 80 && c.g < 80 && c.b < 90; }
  SkeletonAnimation* Doll(int order) {
    GameObject* go = GameObject::Create("doll");
    go->transform()->SetPosition({0, -1.5f});
    auto* s = go->AddComponent<SkeletonAnimation>();
    s->SetSkeletonData(MakeDoll());
    s->sortingOrder = order;
    return s;
  }
  std::unique_ptr<EngineLoop> loop_;
  Camera* camera_ = nullptr;
};
}  // namespace

TEST_F(DrawingTest, LimbsAreDrawnAlongTheirBones) {
  Doll(0);
  loop_->Frame();
  // The hip runs from (0, -0.5) to (0, 0.5): screen x 160, y 65 to 115.
  EXPECT_TRUE(IsInk(PixelAt(160, 90)));
  EXPECT_TRUE(IsInk(PixelAt(160, 70)));
  // The arm points right from the top of the hip: (0..0.5, 0.5) is y 65, x 160..185 (a red
  // disc sits at its hand).
  EXPECT_TRUE(IsInk(PixelAt(172, 65)));
  EXPECT_FALSE(IsInk(PixelAt(140, 65)));
  EXPECT_FALSE(IsInk(PixelAt(200, 90)));
}

TEST_F(DrawingTest, WorldSkeletonSortsWithCanvasesByOrder) {
  FullScreenPanel canvas;
  canvas.order = 6;
  RenderSystem::Register(&canvas);
  SkeletonAnimation* s = Doll(7);
  loop_->Frame();
  EXPECT_TRUE(IsInk(PixelAt(160, 90)));  // 7 over the canvas at 6
  s->sortingOrder = 5;
  const Rgb under = PixelAt(160, 90);  // 5 under it
  EXPECT_EQ(under.g, 200);
  RenderSystem::Unregister(&canvas);
}

TEST_F(DrawingTest, CanvasSkeletonDrawsThroughItsCanvasAtItsPixelsPerUnit) {
  GameObject* go = GameObject::Create("button anim");
  auto* g = go->AddComponent<SkeletonGraphic>();
  g->SetSkeletonData(MakeDoll());
  g->pixelsPerUnit = 20;  // one skeleton unit is 20 element units
  CanvasHost host;
  host.child = g;
  // Element units are screen pixels here, y up, the origin at (100, 150).
  host.elementToScreen = Affine2D{1, 0, 0, -1, 100, 150};
  RenderSystem::Register(&host);
  loop_->Frame();
  // The hip from skeleton (0, 1) to (0, 2): element y 20..40, screen y 130..110 at x 100.
  EXPECT_TRUE(IsInk(PixelAt(100, 120)));
  EXPECT_FALSE(IsInk(PixelAt(100, 100)));
  EXPECT_TRUE(g->UsesUnscaledTime());
  RenderSystem::Unregister(&host);
}

TEST_F(DrawingTest, ViewerSceneShowsTheCharacterWearingItsParts) {
  ASSERT_TRUE(SkeletonViewer::Register("hero", "idle+hat/eq3+wp/eq28"));
  SceneManager::LoadSceneNow(SkeletonViewer::kSceneName);
  loop_->Frames(3);
  auto* s = GameObject::FindObjectOfType<SkeletonAnimation>();
  ASSERT_NE(s, nullptr);
  ASSERT_NE(s->skeleton(), nullptr);
  EXPECT_EQ(s->state()->GetCurrent(0)->animationName(), "idle");
  const Slot* hat = s->skeleton()->FindSlot("hat");
  ASSERT_NE(hat->attachment(), nullptr);
  EXPECT_EQ(s->skeleton()->skin()->GetAttachment(hat->index(), "hat"), hat->attachment());
  EXPECT_NE(s->skeleton()->FindSlot("armor")->attachment(), nullptr);  // the first armour
  EXPECT_FALSE(SkeletonViewer::Register("../hero", "idle"));
}
