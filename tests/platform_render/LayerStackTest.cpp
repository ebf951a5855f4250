// Still sprites one over another (a backdrop's layers) are drawn in software as one image,
// composed once: the frame looks as if each were drawn, a change composes it again, and
// sprites that cannot be composed exactly are drawn one by one.
#include "platform/render/SpriteRenderer.h"
#include "tests/platform_render/RenderFixture.h"

namespace {
class LayerStackTest : public RenderFixture {
 protected:
  // A sprite at 100 pixels a unit, drawn at 50 screen pixels a unit by the fixture's camera.
  SpriteRenderer* Layer(const char* name, const std::shared_ptr<Texture>& texture, Vec2 at, int order) {
    auto* go = GameObject::Create(name);
    go->transform()->SetPosition(at);
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->sprite = Sprite::FromTexture(texture, name);
    sr->sortingOrder = order;
    return sr;
  }
  // Screen pixel of a world point (origin in the middle, 50 pixels a unit, y down).
  static int X(float world) { return static_cast<int>(160 + world * 50); }
  static int Y(float world) { return static_cast<int>(90 - world * 50); }
};

TEST_F(LayerStackTest, StillLayersDrawAsOneImageThatLooksTheSame) {
  // An opaque blue base 2 x 1 units, a half-clear red panel on it, a green one above that.
  Layer("Base", SolidTexture(200, 100, {0, 0, 255, 255}), {0, 0}, 0);
  SpriteRenderer* red = Layer("Red", SolidTexture(60, 40, {255, 0, 0, 128}), {-0.4f, 0.1f}, 1);
  Layer("Green", SolidTexture(20, 20, {0, 255, 0, 255}), {0.6f, -0.2f}, 2);
  auto px = Draw();
  EXPECT_EQ(RenderSystem::ComposedLastFrame(), 3u);
  EXPECT_TRUE(Near(px->At(X(0.3f), Y(0.3f)), {0, 0, 255, 255}));
  EXPECT_TRUE(Near(px->At(X(-0.4f), Y(0.1f)), {128, 0, 127, 255}));
  EXPECT_TRUE(Near(px->At(X(0.6f), Y(-0.2f)), {0, 255, 0, 255}));
  EXPECT_TRUE(Near(px->At(X(1.5f), Y(0)), {0, 0, 0, 255}));  // outside the base: the background

  // A layer moved (by whole pixels of the base) is composed again where it now is.
  red->transform()->SetPosition({0.4f, 0.1f});
  px = Draw();
  EXPECT_EQ(RenderSystem::ComposedLastFrame(), 3u);
  EXPECT_TRUE(Near(px->At(X(-0.4f), Y(0.1f)), {0, 0, 255, 255}));
  EXPECT_TRUE(Near(px->At(X(0.4f), Y(0.1f)), {128, 0, 127, 255}));

  // Recoloured: drawn on its own (tints are not composed); the layers before it still are.
  red->color = Color(1, 1, 1, 0.5f);
  px = Draw();
  EXPECT_EQ(RenderSystem::ComposedLastFrame(), 0u);  // a run needs two
  EXPECT_TRUE(Near(px->At(X(0.4f), Y(0.1f)), {64, 0, 191, 255}, 4));
  EXPECT_TRUE(Near(px->At(X(0.6f), Y(-0.2f)), {0, 255, 0, 255}));
}

TEST_F(LayerStackTest, LayersThatCannotBeComposedExactlyAreDrawnOneByOne) {
  struct Case {
    const char* what;
    Rgba base;
    Vec2 panelAt;
    float panelTurn;
  };
  const Case cases[] = {
      {"the base lets things through", {0, 0, 255, 200}, {0, 0}, 0},
      {"between the base's pixels", {0, 0, 255, 255}, {0.003f, 0}, 0},
      {"turned", {0, 0, 255, 255}, {0, 0}, 10},
      {"not inside the base", {0, 0, 255, 255}, {0.95f, 0}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* base = Layer("Base", SolidTexture(200, 100, c.base), {0, 0}, 0)->gameObject();
    SpriteRenderer* panel = Layer("Panel", SolidTexture(20, 20, {255, 0, 0, 255}), c.panelAt, 1);
    panel->transform()->SetRotation(c.panelTurn);
    auto px = Draw();
    EXPECT_EQ(RenderSystem::ComposedLastFrame(), 0u);
    EXPECT_TRUE(Near(px->At(X(c.panelAt.x), Y(c.panelAt.y)), {255, 0, 0, 255}));
    Object::DestroyImmediate(base);
    Object::DestroyImmediate(panel->gameObject());
  }
}
}  // namespace
