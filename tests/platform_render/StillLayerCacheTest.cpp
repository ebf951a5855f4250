// The frame's first sprites, once still, are copied in software as they were last drawn: the
// copy looks exactly like drawing them, and any change to them or to the view draws them
// again before it is kept anew.
#include <functional>

#include "platform/core/Transform.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/platform_render/RenderFixture.h"

namespace {
::testing::AssertionResult SamePixels(const Pixels& a, const Pixels& b) {
  if (a.width() != b.width() || a.height() != b.height())
    return ::testing::AssertionFailure() << a.width() << "x" << a.height() << " against " << b.width() << "x"
                                         << b.height();
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const Rgba p = a.At(x, y), q = b.At(x, y);
      if (p.r != q.r || p.g != q.g || p.b != q.b || p.a != q.a)
        return ::testing::AssertionFailure() << "at " << x << "," << y << ": " << p << " against " << q;
    }
  return ::testing::AssertionSuccess();
}

class StillLayerCacheTest : public RenderFixture {
 protected:
  // A colour ramp across, so scaling, flips and half-texel moves all show.
  static std::shared_ptr<Texture> Ramp(int w, int h, uint8_t alpha, uint8_t blue) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < h; ++y) {
      auto* row = static_cast<uint8_t*>(s->pixels) + y * s->pitch;
      for (int x = 0; x < w; ++x) {
        row[x * 4 + 0] = static_cast<uint8_t>(x * 255 / (w - 1));
        row[x * 4 + 1] = static_cast<uint8_t>(y * 255 / (h - 1));
        row[x * 4 + 2] = blue;
        row[x * 4 + 3] = alpha;
      }
    }
    return Texture::FromSurface(s, "ramp");
  }
  SpriteRenderer* Layer(const char* name, std::shared_ptr<Texture> texture, Vec2 at, int order) {
    auto* go = GameObject::Create(name);
    go->transform()->SetPosition(at);
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->sprite = Sprite::FromTexture(std::move(texture), name);
    sr->sortingOrder = order;
    return sr;
  }
  // The fixture's camera shows 6.4 x 3.6 units at 50 pixels a unit: the ground leaves the top
  // rows to the background, the hills and a cloud over it bring the drawn area past the
  // screen's, so the three are worth keeping.
  void Build() {
    ground = Layer("Ground", Ramp(660, 340, 255, 40), {0, -0.1f}, 0);
    hills = Layer("Hills", Ramp(300, 120, 160, 200), {-1.0f, 0.2f}, 1);
    cloud = Layer("Cloud", Ramp(120, 60, 220, 120), {1.3f, 0.9f}, 2);
  }
  SpriteRenderer* ground = nullptr;
  SpriteRenderer* hills = nullptr;
  SpriteRenderer* cloud = nullptr;
  SpriteRenderer* mist = nullptr;
};

TEST_F(StillLayerCacheTest, StillLayersAreCopiedExactlyAsDrawn) {
  Build();
  const auto drawn = Draw();
  EXPECT_EQ(RenderSystem::KeptLastFrame(), 0u);  // not yet still
  const auto kept = Draw();
  EXPECT_EQ(RenderSystem::KeptLastFrame(), 0u);  // still: drawn once more and kept
  const auto copied = Draw();
  EXPECT_EQ(RenderSystem::KeptLastFrame(), 3u);
  EXPECT_TRUE(SamePixels(*drawn, *kept));
  EXPECT_TRUE(SamePixels(*drawn, *copied));
  EXPECT_TRUE(Near(drawn->At(160, 2), {0, 0, 0, 255}));  // the background above the ground
}

TEST_F(StillLayerCacheTest, AChangeDrawsTheLayersAgainBeforeTheyAreKeptAnew) {
  struct Case {
    const char* what;
    std::function<void()> change;
    size_t keptAfter;  // the layers copied once the change keeps still
  };
  const Case cases[] = {
      {"a layer moves", [this] { hills->transform()->SetPosition({-0.7f, 0.25f}); }, 3},
      {"a layer changes sprite",
       [this] { cloud->sprite = Sprite::FromTexture(Ramp(80, 80, 255, 0), "other"); }, 3},
      {"a layer is tinted", [this] { hills->color = Color(1, 0.5f, 0.5f, 0.8f); }, 3},
      {"a layer flips", [this] { hills->flipX = true; }, 3},
      {"a layer hides", [this] { cloud->gameObject()->SetActive(false); }, 2},
      {"a layer comes between",
       [this] { mist = Layer("Mist", Ramp(200, 100, 128, 255), {0.5f, -0.5f}, 1); }, 4},
      {"the camera moves", [this] { cameraObject_->transform()->SetPosition({0.3f, 0.1f}); }, 3},
      {"the camera zooms", [this] { camera_->orthographicSize = 1.7f; }, 3},
      {"the background colour", [this] { camera_->backgroundColor = Color(0.2f, 0.4f, 0.6f); }, 3},
      {"the view's size", [] { Screen::SetSize(kWidth + 40, kHeight + 20); }, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Build();
    Draw();
    Draw();
    const auto before = Draw();
    ASSERT_EQ(RenderSystem::KeptLastFrame(), 3u);

    c.change();
    const auto changed = Draw();
    EXPECT_EQ(RenderSystem::KeptLastFrame(), 0u);  // the kept picture shows the change's layer
    const auto again = Draw();
    const auto copied = Draw();
    EXPECT_EQ(RenderSystem::KeptLastFrame(), c.keptAfter);
    EXPECT_TRUE(SamePixels(*changed, *again));
    EXPECT_TRUE(SamePixels(*changed, *copied));
    EXPECT_FALSE(SamePixels(*before, *changed));  // the change shows

    for (auto* sr : {ground, hills, cloud}) Object::DestroyImmediate(sr->gameObject());
    if (mist != nullptr) Object::DestroyImmediate(mist->gameObject());
    mist = nullptr;
    Screen::SetSize(kWidth, kHeight);
    cameraObject_->transform()->SetPosition({0, 0});
    camera_->orthographicSize = 1.8f;
    camera_->backgroundColor = Color::Black();
  }
}

TEST_F(StillLayerCacheTest, AMovingLayerIsDrawnOverTheKeptOnesBelowIt) {
  Build();
  for (int frame = 0; frame < 4; ++frame) {
    cloud->transform()->SetPosition({1.3f - 0.25f * frame, 0.9f});
    const auto px = Draw();
    if (frame >= 2) {
      EXPECT_EQ(RenderSystem::KeptLastFrame(), 2u);  // ground and hills
    }
    // The cloud's left edge where it is now: its red starts at 0 there.
    const int left = static_cast<int>(160 + (1.3f - 0.25f * frame - 0.6f) * 50) + 2;
    const Rgba at = px->At(left, static_cast<int>(90 - 0.9f * 50));
    EXPECT_LT(at.r, 40) << "frame " << frame;
    EXPECT_GT(at.b, 100) << "frame " << frame;
  }
}

TEST_F(StillLayerCacheTest, LayersCoveringLessThanTheScreenAreDrawnEachFrame) {
  Layer("Small", Ramp(200, 100, 255, 0), {0, 0}, 0);
  Layer("Smaller", Ramp(100, 50, 200, 255), {0.2f, 0}, 1);
  const auto drawn = Draw();
  Draw();
  const auto again = Draw();
  EXPECT_EQ(RenderSystem::KeptLastFrame(), 0u);
  EXPECT_TRUE(SamePixels(*drawn, *again));
}
}  // namespace
