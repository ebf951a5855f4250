// How sprites and shapes come out in pixels: tint multiplies, alpha blends, flips, clips,
// soft edges of the right size, and translucent shapes covered exactly once.
#include <cmath>
#include <functional>
#include <limits>

#include "platform/render/Graphics.h"
#include "platform/render/IDrawable.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/platform_render/RenderFixture.h"

namespace {
// Runs a function as the frame's only screen-space drawable.
class ScreenDrawable : public IDrawable {
 public:
  // The function is stored before the object registers itself, so it is ready by the time a frame
  // can call it. Registration hands over a raw this pointer, and the destructor takes it back;
  // tests keep the object on the stack, so it is gone before TearDown shuts the render system
  // down.
  explicit ScreenDrawable(std::function<void()> fn) : fn_(std::move(fn)) { RenderSystem::Register(this); }
  ~ScreenDrawable() override { RenderSystem::Unregister(this); }
  int SortingLayerValue() const override { return SortingLayers::Value("UI"); }
  int SortingOrder() const override { return 0; }
  bool IsVisible() const override { return true; }
  void Draw() override { fn_(); }

 private:
  std::function<void()> fn_;
};

class SpriteDrawingTest : public RenderFixture {
 protected:
  // The returned renderer belongs to the new game object, so a test that reuses the scene destroys
  // the object, not the renderer. A 100 texel side measures one world unit, which the fixture's
  // camera shows as 50 pixels.
  SpriteRenderer* SpriteAt(Vec2 position, std::shared_ptr<Texture> texture, float rotation = 0) {
    auto* go = GameObject::Create("Sprite");
    go->transform()->SetPosition(position);
    go->transform()->SetRotation(rotation);
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->sprite = Sprite::FromTexture(std::move(texture), "s");
    return sr;
  }
};

// The expected colour is texel times tint, laid over blue by the product of both alphas. For the
// last case alpha is 128/255 * 0.5 = 0.251, so red is 255 * 0.251 = 64 and blue is 255 * 0.749 =
// 191. Result alpha stays 255 because the background is opaque.
TEST_F(SpriteDrawingTest, TintMultipliesAndAlphaBlendsUprightOrTurned) {
  camera_->backgroundColor = Color(0, 0, 1);
  struct Case {
    const char* what;
    Rgba texel;
    Color tint;
    Rgba expected;  // over the blue background
  };
  const Case cases[] = {
      {"white, no tint", {255, 255, 255, 255}, Color::White(), {255, 255, 255, 255}},
      {"white tinted orange", {255, 255, 255, 255}, Color(1, 0.5f, 0.25f), {255, 128, 64, 255}},
      {"grey tinted red", {128, 128, 128, 255}, Color(1, 0, 0), {128, 0, 0, 255}},
      {"red at half alpha", {255, 0, 0, 255}, Color(1, 1, 1, 0.5f), {128, 0, 128, 255}},
      {"half-clear red texel", {255, 0, 0, 128}, Color::White(), {128, 0, 127, 255}},
      {"half-clear texel, half-alpha tint", {255, 0, 0, 128}, Color(1, 1, 1, 0.5f), {64, 0, 191, 255}},
  };
  for (const Case& c : cases) {
    for (float rotation : {0.0f, 30.0f}) {
      SCOPED_TRACE(testing::Message() << c.what << ", turned " << rotation);
      auto* sr = SpriteAt({0, 0}, SolidTexture(100, 100, c.texel), rotation);
      sr->color = c.tint;
      auto px = Draw();
      EXPECT_TRUE(Near(px->At(160, 90), c.expected, 4));
      // The sprite is 50 px wide around (160, 90). This point lies about 18 px from the centre,
      // inside the 25 px half side, so it is covered at whatever angle the sprite is turned.
      EXPECT_TRUE(Near(px->At(160 + 15, 90 - 10), c.expected, 4));
      EXPECT_TRUE(Near(px->At(5, 5), {0, 0, 255, 255}));
      // Without this the next case would blend over the sprite of this one instead of over the
      // plain blue background.
      Object::DestroyImmediate(sr->gameObject());
    }
  }
}

TEST_F(SpriteDrawingTest, FlipsMirrorTheImage) {
  // Left half red, right half green.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 100, 50, 32, SDL_PIXELFORMAT_RGBA32);
  // The 100x50 texture covers 50x25 px on screen, x 135..185, so the samples 12 px either side of
  // the centre fall in the middle of each half, away from the filtered seam.
  SDL_Rect left{0, 0, 50, 50}, right{50, 0, 50, 50};
  SDL_FillRect(s, &left, SDL_MapRGBA(s->format, 255, 0, 0, 255));
  SDL_FillRect(s, &right, SDL_MapRGBA(s->format, 0, 255, 0, 255));
  auto texture = Texture::FromSurface(s, "halves");
  for (Color tint : {Color::White(), Color(1, 1, 1, 0.99f)}) {  // the plain copy and the triangle fill
    auto* sr = SpriteAt({0, 0}, texture);
    // An alpha of 0.99 over black turns 255 into about 252, which the tolerance of 4 still
    // accepts, so both tints share the same expectations.
    sr->color = tint;
    auto plain = Draw();
    EXPECT_TRUE(Near(plain->At(160 - 12, 90), {255, 0, 0, 255}, 4));
    EXPECT_TRUE(Near(plain->At(160 + 12, 90), {0, 255, 0, 255}, 4));
    sr->flipX = true;
    auto flipped = Draw();
    EXPECT_TRUE(Near(flipped->At(160 - 12, 90), {0, 255, 0, 255}, 4));
    EXPECT_TRUE(Near(flipped->At(160 + 12, 90), {255, 0, 0, 255}, 4));
    // A mirrored transform flips as well; both together cancel out.
    sr->transform()->SetLocalScale({-1, 1});
    // flipX is still set here, so the scale of -1 is a second mirroring and red is back on the
    // left.
    auto both = Draw();
    EXPECT_TRUE(Near(both->At(160 - 12, 90), {255, 0, 0, 255}, 4));
    Object::DestroyImmediate(sr->gameObject());
  }
}

TEST_F(SpriteDrawingTest, ThePivotPlacesTheSpriteAndItsSizeFollowsPixelsPerUnit) {
  auto* sr = SpriteAt({0, 0}, SolidTexture(100, 50, {255, 255, 255, 255}));
  // The pivot is given as a fraction of the sprite's size, with {0, 0} at its bottom left. World y
  // points up while pixel rows count down, so the sprite extends upwards from row 90 to row 65.
  sr->sprite = std::make_shared<Sprite>("corner", sr->sprite->texture(), IntRect{0, 0, 100, 50}, Vec2{0, 0});
  EXPECT_NEAR(sr->sprite->worldSize().x, 1.0f, 1e-6f);
  EXPECT_NEAR(sr->sprite->worldSize().y, 0.5f, 1e-6f);
  auto px = Draw();
  // Bottom-left pivot at the centre: the sprite covers x 160..210, y 65..90 (25 px high).
  EXPECT_TRUE(Near(px->At(163, 87), {255, 255, 255, 255}));
  EXPECT_TRUE(Near(px->At(207, 68), {255, 255, 255, 255}));
  // These three points lie 3 px outside the left, bottom and top edges, so a pivot placed wrongly
  // by a few pixels fails even when the inner samples still hit.
  EXPECT_TRUE(Near(px->At(157, 80), {0, 0, 0, 255}));
  EXPECT_TRUE(Near(px->At(180, 93), {0, 0, 0, 255}));
  EXPECT_TRUE(Near(px->At(180, 62), {0, 0, 0, 255}));
  Vec2 lo, hi;
  // Only the extent is compared: one unit by half a unit, the same as worldSize, since neither
  // rotation nor scale is applied here.
  ASSERT_TRUE(sr->WorldBounds(lo, hi));
  EXPECT_NEAR(hi.x - lo.x, 1.0f, 1e-5f);
  EXPECT_NEAR(hi.y - lo.y, 0.5f, 1e-5f);
}

TEST_F(SpriteDrawingTest, AShapeFollowsItsTransformIncludingNonUniformScale) {
  auto* shapes = GameObject::Create("Ellipse")->AddComponent<ShapeRenderer>();
  shapes->AddCircle({0, 0}, 0.5f, Color(0, 0, 1));
  // The x scale of 2 stretches only the width. The sample 40 px to the right would miss an
  // unscaled circle of 25 px, and the one 35 px up would be hit if the scale applied to both axes.
  shapes->transform()->SetLocalScale({2, 1});
  auto px = Draw();
  // Radius 25 px tall, 50 px wide.
  EXPECT_TRUE(Near(px->At(160 + 40, 90), {0, 0, 255, 255}));
  EXPECT_TRUE(Near(px->At(160, 90 - 35), {0, 0, 0, 255}));
  EXPECT_TRUE(Near(px->At(160, 90 - 20), {0, 0, 255, 255}));
  shapes->color = Color(1, 1, 1, 0);  // fully transparent: not drawn at all
  // The renderer's own colour hides the shape although the circle was added in opaque blue.
  EXPECT_FALSE(shapes->IsVisible());
}

TEST_F(SpriteDrawingTest, ClipsNestAndLimitDrawing) {
  // The circle reaches x 80..240 and y 10..170, so the clips alone decide the dark samples around
  // it. x 140 is inside the outer clip only; x 210 and y 40 are inside the inner clip only, which
  // shows that a nested clip narrows the outer one and does not replace it.
  ScreenDrawable d([] {
    Graphics::PushClip({100, 50}, {100, 80});
    Graphics::PushClip({150, 0}, {200, 200});  // intersects to x 150..200, y 50..130
    Graphics::DrawCircle({160, 90}, 80, Color(1, 0, 0));
    Graphics::PopClip();
    Graphics::DrawRect({0, 0}, {320, 20}, Color(0, 1, 0));  // outside the outer clip
    Graphics::PopClip();
    Graphics::DrawRect({0, 170}, {320, 10}, Color(0, 1, 0));  // no clip left
  });
  auto px = Draw();
  EXPECT_TRUE(Near(px->At(170, 90), {255, 0, 0, 255}));
  EXPECT_TRUE(Near(px->At(140, 90), {0, 0, 0, 255}));
  EXPECT_TRUE(Near(px->At(210, 90), {0, 0, 0, 255}));
  EXPECT_TRUE(Near(px->At(170, 40), {0, 0, 0, 255}));
  EXPECT_TRUE(Near(px->At(170, 10), {0, 0, 0, 255}));
  EXPECT_TRUE(Near(px->At(170, 175), {0, 255, 0, 255}));
}

// Total coverage (alpha, 0..1 a pixel) of a white shape over black, from the red channel.
double Coverage(const Pixels& px) {
  // This holds only for opaque white on black: a pixel half covered by an edge reads about 128 in
  // red and adds about 0.5 to the sum.
  double sum = 0;
  for (int y = 0; y < px.height(); ++y)
    for (int x = 0; x < px.width(); ++x) sum += px.At(x, y).r / 255.0;
  return sum;
}

// Edge pixels are partly lit, so a single sample says little about a shape's size. Summing the
// whole frame shows whether the softening adds or removes area compared with the exact geometry.
TEST_F(SpriteDrawingTest, SoftEdgesKeepTheShapesArea) {
  struct Case {
    const char* what;
    std::function<void()> draw;
    double area;
  };
  const double pi = 3.14159265358979;
  const Case cases[] = {
      {"circle r 40",
       [] {
         Graphics::DrawCircle({160, 90}, 40, Color::White());
       },
       pi * 40 * 40},
      {"circle r 3",
       [] {
         Graphics::DrawCircle({100.3f, 50.6f}, 3, Color::White());
       },
       pi * 3 * 3},
      {"capsule 120 x 10",
       [] {
         // The default ends are round: the length is about 116.6, so the body covers 1166 px and
         // the two half discs of radius 5 add 25 pi, about 79.
         Graphics::DrawLine({80, 60}, {180, 120}, 10, Color::White());
       },
       std::hypot(100.0, 60.0) * 10 + pi * 25},
      {"square-ended line",
       [] {
         Graphics::DrawLine({80, 90}, {200, 90}, 8, Color::White(), false);
       },
       120.0 * 8},
      {"ring r 50 t 6",
       [] {
         // 2 pi r t is exact when the thickness is centred on the radius: (53² - 47²) pi = 600 pi.
         // A ring grown only outwards would cover 636 pi and fall outside the tolerance.
         Graphics::DrawRing({160, 90}, 50, 6, Color::White());
       },
       2 * pi * 50 * 6},
      {"hairline 0.5 px",
       [] {
         // The line is centred on pixel row 30 and thinner than a pixel, so it has to come out
         // dimmer. Widening it to a full bright pixel would sum to 200 instead of 100.
         Graphics::DrawLine({40, 30.5f}, {240, 30.5f}, 0.5f, Color::White(), false);
       },
       200 * 0.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The drawable lives for one pass of the loop, so each frame holds a single shape.
    ScreenDrawable d(c.draw);
    auto px = Draw();
    // The fixed 2 px matter for small shapes: the circle of radius 3 covers about 28 px, where 3
    // percent is less than one pixel.
    EXPECT_NEAR(Coverage(*px), c.area, c.area * 0.03 + 2);
  }
}

TEST_F(SpriteDrawingTest, TranslucentShapesAreCoveredOnce) {
  // A polygon is many triangles and a polyline many segments: no seam may show twice the
  // alpha where pieces meet.
  ScreenDrawable d([] {
    Graphics::DrawConvexPolygon({{60, 20}, {260, 20}, {260, 120}, {60, 120}}, Color(1, 1, 1, 0.5f));
    Graphics::DrawPolyline({{40, 150}, {160, 150}, {280, 150}}, 12, Color(1, 1, 1, 0.5f));
  });
  auto px = Draw();
  const Rgba half{128, 128, 128, 255};
  // The points run along the line from (60, 20) to (260, 120), where two triangles of the
  // rectangle can meet. Blending white at 0.5 twice would give about 191 instead of 128.
  for (int i = 1; i <= 9; ++i) EXPECT_TRUE(Near(px->At(60 + 20 * i, 20 + 10 * i), half, 2));  // the diagonal
  for (int x = 60; x <= 260; x += 20) EXPECT_TRUE(Near(px->At(x, 150), half, 2));
  EXPECT_TRUE(Near(px->At(160, 150), half, 2));  // the joint
}
}  // namespace

namespace {
TEST_F(SpriteDrawingTest, BrokenGeometryDrawsNothingAndNeverFails) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  auto texture = SolidTexture(8, 8, {255, 255, 255, 255});
  ScreenDrawable d([&] {
    Graphics::DrawCircle({nan, 10}, 5, Color::White());
    Graphics::DrawCircle({10, 10}, -5, Color::White());
    Graphics::DrawCircle({10, 10}, inf, Color::White());
    Graphics::DrawLine({0, 0}, {nan, nan}, 4, Color::White());
    Graphics::DrawLine({0, 0}, {100, 0}, -2, Color::White());
    Graphics::DrawConvexPolygon({{0, 0}, {10, 10}}, Color::White());
    Graphics::DrawConvexPolygon({{0, 0}, {10, 10}, {20, 20}}, Color::White());  // no area
    Graphics::DrawPolyline({}, 3, Color::White());
    Graphics::DrawRing({50, 50}, 10, 0, Color::White());
    Graphics::DrawRoundedRect({0, 0}, {-10, 5}, 3, Color::White());
    const Vertex v[3] = {
        {{1e9f, 0}, Color::White(), {}}, {{0, 1e9f}, Color::White(), {}}, {{-1e9f, -1e9f}, Color::White(), {}}};
    // This triangle encloses the whole screen, so the count of lit pixels below also shows that
    // such huge coordinates are dropped and not cut down to the visible part.
    Graphics::DrawGeometry(nullptr, v, 3, nullptr, 0);
    // Each of the two triangles has one index outside 0..2, the 7 and the -1, so neither may be
    // drawn.
    const int bad[6] = {0, 1, 7, -1, 2, 0};
    Graphics::DrawGeometry(texture.get(), v, 3, bad, 6);
    Graphics::DrawGeometry(nullptr, nullptr, 3, nullptr, 0);
    const Sprite empty("empty", texture, IntRect{0, 0, 0, 0});
    Graphics::DrawSprite(empty, Affine2D::Identity(), Color::White());
    const Sprite whole("whole", texture, IntRect{0, 0, 8, 8});
    Graphics::DrawSprite(whole, Affine2D{0, 0, 0, 0, 160, 90}, Color::White());  // squashed to nothing
    Graphics::DrawSprite(whole, Affine2D::FromTRS({nan, 5}, 30, {1, 1}), Color::White());
    Graphics::PopClip();  // more pops than pushes: logged, ignored
  });
  // Capture has to start before Draw, because the function above, with its unmatched PopClip, runs
  // only while the frame is drawn.
  Log::StartCapture();
  auto px = Draw();
  // A tolerance of 0 counts even the faintest trace left by one of the calls.
  int lit = 0;
  for (int y = 0; y < px->height(); ++y)
    for (int x = 0; x < px->width(); ++x)
      if (!IsNear(px->At(x, y), {0, 0, 0, 255}, 0)) ++lit;
  EXPECT_EQ(lit, 0);
  EXPECT_TRUE(Log::CapturedContains("PopClip without a matching PushClip"));
  // Outside a frame every call is ignored.
  Graphics::DrawCircle({10, 10}, 5, Color::White());
  EXPECT_FALSE(Graphics::IsDrawing());
}
}  // namespace
