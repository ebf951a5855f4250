// The frame's one sort: world renderers and canvases together, by sorting layer, then order
// in layer, then registration order.
#include <string>
#include <vector>

#include "platform/render/IDrawable.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/platform_render/RenderFixture.h"

namespace {
// Where FakeDrawable::Draw writes its name. It points at the running fixture's drawn_ between
// SetUp and TearDown and is null otherwise, which is why Draw checks it.
std::vector<std::string>* g_drawn = nullptr;

// Records its name instead of painting, so a test can compare the draw order as a list of strings.
// The layer is kept as a name and looked up at each call, so a drawable follows a layer list
// replaced in the middle of a test.
class FakeDrawable : public IDrawable {
 public:
  FakeDrawable(std::string name, std::string layer, int order)
      : name(std::move(name)), layer(std::move(layer)), order(order) {}
  std::string name;
  std::string layer;
  int order;
  bool visible = true;
  // When set, Draw unregisters this drawable just after recording its own name, which changes the
  // registrations while the frame is being drawn.
  IDrawable* unregisterOnDraw = nullptr;
  int SortingLayerValue() const override { return SortingLayers::Value(layer); }
  int SortingOrder() const override { return order; }
  bool IsVisible() const override { return visible; }
  void Draw() override {
    if (g_drawn != nullptr) g_drawn->push_back(name);
    if (unregisterOnDraw != nullptr) RenderSystem::Unregister(unregisterOnDraw);
  }
};

class DrawOrderTest : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    g_drawn = &drawn_;
  }
  void TearDown() override {
    for (FakeDrawable* d : registered_) RenderSystem::Unregister(d);
    g_drawn = nullptr;
    RenderFixture::TearDown();
  }
  void Add(FakeDrawable& d) {
    RenderSystem::Register(&d);
    registered_.push_back(&d);
  }
  // Draws one frame and returns the names it recorded. Clearing first keeps earlier frames out of
  // the result, and the caller gets a copy that the next call does not touch.
  std::vector<std::string> DrawnNow() {
    drawn_.clear();
    Draw();
    return drawn_;
  }
  std::vector<std::string> drawn_;
  std::vector<FakeDrawable*> registered_;
};

using Names = std::vector<std::string>;

TEST_F(DrawOrderTest, AWorldDrawableAtSevenCoversACanvasAtSixWhichCoversOneAtFive) {
  // Registered from the highest order to the lowest, so drawing in plain registration order would
  // give exactly the reverse of the expected list.
  FakeDrawable above("skeleton7", "Default", 7), canvas("canvas6", "Default", 6), below("skeleton5", "Default", 5);
  Add(above);
  Add(canvas);
  Add(below);
  EXPECT_EQ(DrawnNow(), (Names{"skeleton5", "canvas6", "skeleton7"}));
}

TEST_F(DrawOrderTest, TheLayerComesBeforeTheOrderInLayer) {
  // The orders work against the layers: "ground" has the highest (500) yet draws first, "ui" the
  // lowest (-100) yet draws last. Sorting by order before layer would give ui, spark, hero, plain,
  // ground.
  FakeDrawable ui("ui", "UI", -100), ground("ground", "Background", 500), hero("hero", "Characters", 0),
      spark("spark", "Effects", -3), plain("plain", "Default", 50);
  Add(ui);
  Add(ground);
  Add(hero);
  Add(spark);
  Add(plain);
  EXPECT_EQ(DrawnNow(), (Names{"ground", "plain", "hero", "spark", "ui"}));
}

TEST_F(DrawOrderTest, EqualKeysDrawInRegistrationOrderAndReRegisteringGoesLast) {
  FakeDrawable a("a", "Default", 0), b("b", "Default", 0), c("c", "Default", 0);
  Add(a);
  Add(b);
  Add(c);
  EXPECT_EQ(DrawnNow(), (Names{"a", "b", "c"}));
  // Leaving and coming back gives up the old place: among equal keys, a, b, c becomes b, c, a.
  RenderSystem::Unregister(&a);
  RenderSystem::Register(&a);
  EXPECT_EQ(DrawnNow(), (Names{"b", "c", "a"}));
  RenderSystem::Register(&b);  // already registered: keeps its place
  EXPECT_EQ(DrawnNow(), (Names{"b", "c", "a"}));
}

TEST_F(DrawOrderTest, UnknownLayersSortAsDefaultAndTheListCanBeReplaced) {
  // "odd" is registered before "plain" but draws after it. Its unknown layer has the same value as
  // Default, so the orders 1 and 0 decide.
  FakeDrawable odd("odd", "NoSuchLayer", 1), plain("plain", "Default", 0), hero("hero", "Characters", 0);
  Add(odd);
  Add(plain);
  Add(hero);
  EXPECT_EQ(DrawnNow(), (Names{"plain", "odd", "hero"}));
  // The layers are now Characters, UI, Default, so "hero" moves from last to first without being
  // registered again, while "plain" and "odd" keep their order within Default.
  SortingLayers::Set({"Characters", "UI"});  // "Default" joins at the back
  EXPECT_EQ(SortingLayers::Names().back(), "Default");
  EXPECT_EQ(DrawnNow(), (Names{"hero", "plain", "odd"}));
}

TEST_F(DrawOrderTest, HiddenAndUnregisteredDrawablesAreSkipped) {
  FakeDrawable a("a", "Default", 0), b("b", "Default", 1), c("c", "Default", 2);
  Add(a);
  Add(b);
  Add(c);
  // Hidden but still registered, unlike c. DrawOrder leaves out both, so its size is 1 and not 2.
  b.visible = false;
  RenderSystem::Unregister(&c);
  EXPECT_EQ(DrawnNow(), (Names{"a"}));
  EXPECT_EQ(RenderSystem::DrawOrder().size(), 1u);
}

TEST_F(DrawOrderTest, ADrawableTakingAnotherOutWhileDrawingIsSafe) {
  FakeDrawable first("first", "Default", 0), second("second", "Default", 1);
  Add(first);
  Add(second);
  // Both are due in this frame when it starts. Drawing "first" takes "second" out, and it must
  // then be skipped in the same frame, not just from the next one on.
  first.unregisterOnDraw = &second;
  EXPECT_EQ(DrawnNow(), (Names{"first"}));
}

TEST_F(DrawOrderTest, RenderersTakePartWhileActiveAndEnabled) {
  auto* go = GameObject::Create("Sprite");
  auto* sr = go->AddComponent<SpriteRenderer>();
  sr->sprite = Sprite::FromTexture(SolidTexture(4, 4, {255, 255, 255, 255}), "white");
  EXPECT_TRUE(RenderSystem::IsRegistered(sr));
  // Disabling the component, deactivating its object and destroying the object each end the
  // registration; the first two are undone by switching back on.
  sr->SetEnabled(false);
  EXPECT_FALSE(RenderSystem::IsRegistered(sr));
  sr->SetEnabled(true);
  go->SetActive(false);
  EXPECT_FALSE(RenderSystem::IsRegistered(sr));
  go->SetActive(true);
  EXPECT_TRUE(RenderSystem::IsRegistered(sr));
  // Converted to the base pointer while the renderer still exists, because it is gone by the time
  // of the last check.
  const IDrawable* asDrawable = sr;
  Object::DestroyImmediate(go);
  EXPECT_FALSE(RenderSystem::IsRegistered(asDrawable));
}

TEST_F(DrawOrderTest, ACopiedRendererRegistersOnItsOwn) {
  auto* go = GameObject::Create("Sprite");
  auto* sr = go->AddComponent<SpriteRenderer>();
  sr->SetSortingLayerName("Effects");
  sr->sortingOrder = 4;
  sr->color = Color(1, 0, 0);
  // The copy needs a registration of its own beside the original's, and takes over the layer,
  // order and colour set above.
  GameObject* copy = GameObject::Instantiate(go);
  auto* copied = copy->GetComponent<SpriteRenderer>();
  ASSERT_NE(copied, nullptr);
  EXPECT_TRUE(RenderSystem::IsRegistered(copied));
  EXPECT_TRUE(RenderSystem::IsRegistered(sr));
  EXPECT_EQ(copied->sortingLayerName(), "Effects");
  EXPECT_EQ(copied->SortingOrder(), 4);
  EXPECT_EQ(copied->color, Color(1, 0, 0));
}
}  // namespace
