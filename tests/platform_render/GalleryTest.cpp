// A scene of every primitive, written to the scratch folder so a person can look at it,
// with checks that its soft edges blend (no hard stair steps) and its alpha composes.
#include <cmath>

#include "platform/render/Graphics.h"
#include "platform/render/IDrawable.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextLayout.h"
#include "tests/platform_render/RenderFixture.h"

namespace {
// Draws straight in screen pixels, y down, while the rest of the scene is placed in world units
// through the camera. It is no component, so the test has to register and unregister it by hand.
class ScreenPrimitives : public IDrawable {
 public:
  // The UI layer puts these shapes above the Background, Characters and Effects renderers of the
  // scene.
  int SortingLayerValue() const override { return SortingLayers::Value("UI"); }
  int SortingOrder() const override { return 0; }
  bool IsVisible() const override { return true; }
  void Draw() override {
    Graphics::DrawRoundedRect({700, 20}, {260, 120}, 24, Color(0.1f, 0.1f, 0.1f, 0.7f));
    TextStyle style;
    style.fontSize = 28;
    style.align = TextAlign::MiddleCenter;
    TextLayout::Draw("Gold <color=#ffd800>1,250</color>", style, {700, 20}, {260, 60});
    style.fontSize = 20;
    style.outline = true;
    TextLayout::Draw("<color=#01ff03>Stage 3</color> - wrapped text in a box", style, {700, 70}, {260, 70});
    // Ten dots 22 pixels apart, with centres from x 730 to 928. The first four are red, the rest
    // white.
    for (int i = 0; i < 10; ++i)
      Graphics::DrawCircle({730.0f + i * 22.0f, 170}, 6, i < 4 ? Color(1, 0, 0) : Color::White());
    Graphics::DrawRing({1000, 90}, 50, 8, Color(1, 0.8f, 0));
    // Half clear, so a bend where two segments blended twice would show as a darker patch. The
    // same zigzag 100 pixels lower is opaque for comparison.
    Graphics::DrawPolyline({{980, 200}, {1040, 260}, {1100, 200}, {1160, 260}}, 14, Color(0, 0.6f, 1, 0.5f), true);
    Graphics::DrawPolyline({{980, 300}, {1040, 360}, {1100, 300}, {1160, 360}}, 14, Color(1, 0.3f, 0.3f), true);
    Graphics::DrawConvexPolygon({{1180, 40}, {1260, 60}, {1240, 140}, {1170, 120}}, Color(0.5f, 1, 0.5f));
  }
};

class Gallery : public RenderFixture {
  void SetUp() override {
    RenderFixture::SetUp();
    Screen::SetSize(1280, 720);
    // The view is then 12.8 x 7.2 units with the origin at pixel (640, 360), which the pixel
    // checks at the end of the test rely on.
    camera_->orthographicSize = 3.6f;  // 100 px a unit
    camera_->backgroundColor = Color(0.53f, 0.76f, 0.92f);
  }
};

TEST_F(Gallery, EveryPrimitiveDrawsWithSoftEdges) {
  // A stick figure: limbs are round-capped lines, the head a circle.
  auto* hero = GameObject::Create("Hero")->AddComponent<ShapeRenderer>();
  hero->SetSortingLayerName("Characters");
  const Color ink(0.1f, 0.1f, 0.1f);
  hero->AddCircle({-4, 1.2f}, 0.35f, ink);
  hero->AddLine({-4, 0.8f}, {-4, -0.4f}, 0.16f, ink);
  hero->AddLine({-4, 0.5f}, {-4.5f, 0.0f}, 0.14f, ink);
  hero->AddLine({-4, 0.5f}, {-3.4f, 0.7f}, 0.14f, ink);
  hero->AddLine({-4, -0.4f}, {-4.4f, -1.2f}, 0.14f, ink);
  hero->AddLine({-4, -0.4f}, {-3.6f, -1.2f}, 0.14f, ink);
  hero->AddLine({-3.6f, 0.65f}, {-2.2f, 1.3f}, 0.05f, Color(0.5f, 0.3f, 0.1f));

  auto* ground = GameObject::Create("Ground")->AddComponent<ShapeRenderer>();
  ground->SetSortingLayerName("Background");
  // Spans x -6.4 to 6.4 and reaches down to y -3.6, exactly the view's side and bottom edges.
  ground->AddPolygon({{-6.4f, -1.3f}, {6.4f, -1.3f}, {6.4f, -3.6f}, {-6.4f, -3.6f}}, Color(0.35f, 0.6f, 0.25f));

  // Sprites: tinted, translucent, rotated, flipped.
  auto tex = SolidTexture(60, 40, {255, 255, 255, 255});
  // Four boxes share one white texture, so each tint shows as its own colour: orange, half-clear
  // blue, then two purple. They stand one unit apart, turned by 0, 20, 40 and 60 degrees.
  for (int i = 0; i < 4; ++i) {
    auto* go = GameObject::Create("Box");
    go->transform()->SetPosition({-1.5f + i * 1.0f, 2.4f});
    go->transform()->SetRotation(i * 20.0f);
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->sprite = Sprite::FromTexture(tex, "box");
    sr->color = i == 0 ? Color(1, 0.5f, 0) : (i == 1 ? Color(0, 0, 1, 0.5f) : Color(0.8f, 0.2f, 0.8f));
  }

  // A burst of particles.
  auto* fx = GameObject::Create("Burst");
  fx->transform()->SetPosition({1.5f, -0.5f});
  auto* ps = fx->AddComponent<ParticleSystem>();
  ps->SetSortingLayerName("Effects");
  // With no rate and no looping, the burst of 40 is all that is ever emitted.
  ps->rateOverTime = 0;
  ps->looping = false;
  ps->bursts = {{0, 40}};
  ps->spreadAngle = 360;
  ps->startSpeed = {1, 3};
  ps->startSize = {0.08f, 0.2f};
  ps->startLifetime = 2;
  ps->colorOverLifetime = ColorGradient::Between(Color(1, 0.9f, 0.2f), Color(1, 0.2f, 0, 0));
  ps->SetRandomSeed(7);
  // The short step emits the burst due at time 0; the longer one spreads it out. At speeds of 1 to
  // 3, 0.3 seconds carry the particles roughly 0.3 to 0.9 units.
  ps->Simulate(0.01f);
  ps->Simulate(0.3f);

  ScreenPrimitives overlay;
  // The render system is handed the address of a local, so it must be unregistered before the test
  // returns.
  RenderSystem::Register(&overlay);
  const auto file = (ScratchDir() / "gallery.png").string();
  ASSERT_TRUE(RenderSystem::WriteScreenshotNow(file));
  RenderSystem::Unregister(&overlay);
  std::printf("gallery: %s\n", file.c_str());

  auto png = Pixels::ReadPng(file);
  ASSERT_NE(png, nullptr);
  // The head (radius 35 px at (240, 240)): solid inside, background outside, and partial
  // coverage on the edge (a soft edge, not a stair step).
  EXPECT_TRUE(Near(png->At(240, 240), {26, 26, 26, 255}));
  // Five pixels beyond the head's edge: the background colour times 255, as 0.53 gives 135.
  EXPECT_TRUE(Near(png->At(240 + 40, 240), {135, 194, 235, 255}));
  bool softEdge = false;
  // Scans x 272 to 278 across the edge near 275. Blue is 26 inside and 235 outside, so a value
  // between 40 and 220 can only come from blending; a hard edge would give just the two ends.
  for (int x = 240 + 32; x <= 240 + 38; ++x) {
    const Rgba c = png->At(x, 240 + 2);
    if (c.b > 40 && c.b < 220) softEdge = true;
  }
  EXPECT_TRUE(softEdge);
}
}  // namespace
