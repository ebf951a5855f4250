/*
 * Fits root canvases to the screen and draws canvas trees. Enabled canvases stand in the Live
 * list, which FitAll goes through to set size, scale and position and to renew registration with
 * RenderSystem; Draw walks a canvas's tree with a DrawVisitor. Nested canvases take their screen
 * matrix from the root canvas, and their layer and order from the nearest enabled canvas that
 * sorts on its own. Live holds raw pointers, so a canvas must leave it before it is destroyed.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/render/Graphics.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SortingLayers.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/CanvasTraversal.h"
#include "platform/ui/CanvasVisitor.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace {
std::vector<Canvas*>& Live() {
  static std::vector<Canvas*> live;
  return live;
}
long long g_sequence = 0;

class DrawVisitor final : public CanvasVisitor {
 public:
  DrawVisitor() {
    const Vec2 t = Graphics::TargetSize();
    target_ = {0, 0, t.x, t.y};
  }
  void VisitGraphic(Graphic& g, const CanvasNodeState& st) override {
    if (st.hidden || st.alpha <= 0) return;
    if (const RectTransform* rt = g.rectTransform()) {
      const Rect b = CanvasTraversal::ScreenBounds(*rt, st.localToScreen);
      // Graphics outside the target are skipped, but one whose rectangle has no width or no height
      // is not dropped by this test.
      if (!b.Overlaps(target_) && b.width > 0 && b.height > 0) return;
      if (st.clipped && !b.Overlaps(st.clip)) return;
    }
    g.DrawGraphic(UiDrawContext{st.localToScreen, st.alpha});
  }
  void PushClip(const Rect& r) override { Graphics::PushClip({r.x, r.y}, {r.width, r.height}); }
  void PopClip() override { Graphics::PopClip(); }

 private:
  Rect target_;
};

// The tolerance grows with the value: about 0.019 at 1920, and 0.00001 at 1 and below. It keeps
// Fit from rewriting a transform over rounding errors.
bool Near(float a, float b) { return std::fabs(a - b) <= 1e-5f * std::max(1.0f, std::fabs(b)); }
bool Near(Vec2 a, Vec2 b) { return Near(a.x, b.x) && Near(a.y, b.y); }
}  // namespace

Canvas::Canvas(const Canvas& other)
    : Component(other),
      IDrawable(other),
      renderMode(other.renderMode),
      planeDistance(other.planeDistance),
      worldCamera(other.worldCamera),
      sortingLayerName(other.sortingLayerName),
      sortingOrder(other.sortingOrder),
      overrideSorting(other.overrideSorting),
      scaleFactor_(other.scaleFactor_) {}

Canvas::~Canvas() {
  if (registered_) RenderSystem::Unregister(this);
  auto& live = Live();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

void Canvas::Awake() {
  if (dynamic_cast<RectTransform*>(transform()) == nullptr) gameObject()->AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
  UiSystem::Install();
  auto& live = Live();
  if (std::find(live.begin(), live.end(), this) == live.end()) live.push_back(this);
  Fit();
  UpdateRegistration();
}

void Canvas::OnDisable() {
  auto& live = Live();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
  if (registered_) {
    RenderSystem::Unregister(this);
    registered_ = false;
  }
}

void Canvas::UpdateRegistration() {
  const bool want = isActiveAndEnabled() && SortsOnItsOwn();
  if (want == registered_) return;
  if (want) {
    RenderSystem::Register(this);
    // Each registration takes a new number, so a canvas that registers again gets a higher one
    // than before.
    sequence_ = ++g_sequence;
  } else {
    RenderSystem::Unregister(this);
  }
  registered_ = want;
}

// Fit divides by this factor, so zero and negative values become 1.
void Canvas::SetScaleFactor(float f) { scaleFactor_ = f > 0 ? f : 1; }

RectTransform* Canvas::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

bool Canvas::isRootCanvas() const {
  for (const Transform* p = transform()->parent(); p != nullptr; p = p->parent()) {
    const Canvas* c = p->gameObject()->GetComponent<Canvas>();
    if (c != nullptr && c->enabled()) return false;
  }
  return true;
}

Canvas* Canvas::rootCanvas() const {
  // The walk goes on to the top, so the outermost enabled canvas wins; disabled ones are passed
  // over.
  Canvas* root = const_cast<Canvas*>(this);
  for (const Transform* p = transform()->parent(); p != nullptr; p = p->parent()) {
    Canvas* c = p->gameObject()->GetComponent<Canvas>();
    if (c != nullptr && c->enabled()) root = c;
  }
  return root;
}

const Canvas* Canvas::sortingCanvas() const {
  // Starts with this canvas and stops at the nearest match, unlike rootCanvas.
  for (const Transform* t = transform(); t != nullptr; t = t->parent()) {
    const Canvas* c = t->gameObject()->GetComponent<Canvas>();
    if (c != nullptr && c->enabled() && c->SortsOnItsOwn()) return c;
  }
  return this;
}

Camera* Canvas::camera() const {
  if (Camera* c = worldCamera.Get()) return c;
  return Camera::main();
}

Affine2D Canvas::WorldToScreenMatrix() const {
  const Canvas* root = rootCanvas();
  if (root != this) return root->WorldToScreenMatrix();
  // Flips y: canvas y runs up and screen y runs down, so y 100 on a screen 1080 high becomes 980.
  const Affine2D overlay{1, 0, 0, -1, 0, static_cast<float>(Screen::height())};
  if (renderMode == CanvasRenderMode::ScreenOverlay) return overlay;
  const Camera* cam = camera();
  if (cam == nullptr) return overlay;
  // The images of the origin and the two unit points define the matrix: if (0, 0) lands on (960,
  // 540) and (1, 0) on (1060, 540), the x column is (100, 0).
  const Vec2 o = cam->WorldToScreenPoint({0, 0});
  const Vec2 ex = cam->WorldToScreenPoint({1, 0}) - o;
  const Vec2 ey = cam->WorldToScreenPoint({0, 1}) - o;
  return {ex.x, ex.y, ey.x, ey.y, o.x, o.y};
}

void Canvas::Fit() {
  if (!isRootCanvas() || renderMode == CanvasRenderMode::WorldSpace) return;
  RectTransform* rt = rectTransform();
  if (rt == nullptr) return;
  const Vec2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
  if (const CanvasScaler* scaler = GetComponent<CanvasScaler>(); scaler != nullptr && scaler->enabled())
    SetScaleFactor(scaler->ScaleFactorFor(screen));

  // A 1920 by 1080 screen at factor 1.5 gives a canvas of 1280 by 720 units, which the scale below
  // enlarges to the full screen again.
  const Vec2 size = screen / scaleFactor_;
  if (!Near(rt->size(), size) || !(rt->anchorMin() == rt->anchorMax())) {
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->SetSizeDelta(size);
  }
  rt->SetPivot({0.5f, 0.5f});

  Vec2 position{screen.x * 0.5f, screen.y * 0.5f};
  float scale = scaleFactor_;
  const Camera* cam = renderMode == CanvasRenderMode::CameraSpace ? camera() : nullptr;
  // With a camera, pixels become world units. A camera space canvas without one is placed in
  // pixels, which matches the overlay matrix that WorldToScreenMatrix gives it.
  if (cam != nullptr) {
    position = cam->ScreenToWorldPoint(position);
    scale *= cam->UnitsPerPixel();
  }
  const Vec2 parentScale = rt->parent() != nullptr ? rt->parent()->lossyScale() : Vec2{1, 1};
  // Dividing by the parent's scale leaves the canvas at the wanted world scale: 1.5 under a parent
  // scaled by 2 becomes 0.75. A parent scale of 0 is not divided by.
  const Vec2 local{parentScale.x != 0 ? scale / parentScale.x : scale, parentScale.y != 0 ? scale / parentScale.y : scale};
  if (!Near(rt->localScale(), local)) rt->SetLocalScale(local);
  if (rt->rotation() != 0) rt->SetRotation(0);
  if (!Near(rt->position(), position)) rt->SetPosition(position);
}

void Canvas::FitAll() {
  const std::vector<Canvas*> live = Live();  // fitting may not add canvases, but be safe
  for (Canvas* c : live) {
    c->Fit();
    // Checked on each pass, so a canvas whose SortsOnItsOwn answer changed after OnEnable is
    // registered or dropped here.
    c->UpdateRegistration();
  }
}

const std::vector<Canvas*>& Canvas::LiveCanvases() { return Live(); }

int Canvas::SortingLayerValue() const {
  const Canvas* s = sortingCanvas();
  return SortingLayers::Value(s->sortingLayerName);
}

int Canvas::SortingOrder() const { return sortingCanvas()->sortingOrder; }

bool Canvas::IsVisible() const {
  return isActiveAndEnabled() && CanvasGroup::EffectiveAlpha(transform()) > 0;
}

void Canvas::Draw() {
  DrawVisitor visitor;
  CanvasTraversal::Walk(*this, visitor);
}
