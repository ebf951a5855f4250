/*
 * Keeps a rectangle's stored anchors, pivot and offsets in step with the local position and size
 * derived from them. Setters change the stored values and call Apply, which recomputes the derived
 * ones and passes a size change down to the children. A position set from outside goes the other
 * way, through OnLocalPoseChanged, and rewrites anchoredPosition_. Before either direction,
 * EnsureSynced must have derived the first offsets from the inherited position, so code that reads
 * or changes them calls it first.
 */
#include "platform/ui/RectTransform.h"

RectTransform::RectTransform(const RectTransform& other) : Transform(other) {
  // The source may not have derived its offsets yet, and the copy is marked as synced.
  // appliedParent_ is not copied, so a later hierarchy change under a parent runs Apply.
  other.EnsureSynced();
  anchorMin_ = other.anchorMin_;
  anchorMax_ = other.anchorMax_;
  pivot_ = other.pivot_;
  sizeDelta_ = other.sizeDelta_;
  anchoredPosition_ = other.anchoredPosition_;
  size_ = other.size_;
  synced_ = true;
}

void RectTransform::EnsureSynced() const {
  if (synced_) return;
  auto* self = const_cast<RectTransform*>(this);
  // Set before the work, so a call that comes back here meanwhile returns at once.
  self->synced_ = true;
  const Rect pr = ParentRect();
  // The anchors take a share of the parent and sizeDelta_ is added: a parent 400 wide, anchors 0
  // and 1 and a delta of -20 give 380.
  self->size_ = Vec2::Scale(pr.size(), anchorMax_ - anchorMin_) + sizeDelta_;
  self->anchoredPosition_ = localPosition() - AnchorReference(pr);
  self->appliedParent_ = parent();
}

Rect RectTransform::ParentRect() const {
  if (const auto* p = dynamic_cast<const RectTransform*>(parent())) return p->rect();
  return {};
}

Vec2 RectTransform::AnchorReference(const Rect& pr) const {
  // The pivot picks the point between the anchors: anchors 0.2 and 0.6 with pivot 0.5 give 0.4 of
  // the parent's width.
  const Vec2 between{anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x,
                     anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y};
  return pr.min() + Vec2::Scale(pr.size(), between);
}

void RectTransform::Apply() {
  EnsureSynced();
  const Rect pr = ParentRect();
  const Vec2 newSize = Vec2::Scale(pr.size(), anchorMax_ - anchorMin_) + sizeDelta_;
  const Vec2 lp = AnchorReference(pr) + anchoredPosition_;
  appliedParent_ = parent();
  if (!(lp == localPosition())) {
    // Makes OnLocalPoseChanged ignore this move, which comes from the stored offset and must not
    // rewrite it.
    applying_ = true;
    SetLocalPosition(lp);
    applying_ = false;
  }
  // Children depend on this rectangle, not on where it sits, so a pure move ends the recursion
  // here.
  if (!(newSize == size_)) {
    size_ = newSize;
    ApplyChildren();
  }
}

void RectTransform::ApplyChildren() {
  for (Transform* child : children())
    if (auto* rt = dynamic_cast<RectTransform*>(child)) rt->Apply();
}

void RectTransform::OnLocalPoseChanged() {
  if (applying_) return;
  EnsureSynced();
  anchoredPosition_ = localPosition() - AnchorReference(ParentRect());
}

void RectTransform::OnHierarchyChanged() {
  EnsureSynced();
  // The stored offsets are kept under a new parent, so the position and size are worked out afresh
  // from its rectangle.
  if (parent() != appliedParent_) Apply();
}

Vec2 RectTransform::anchorMin() const { return anchorMin_; }
Vec2 RectTransform::anchorMax() const { return anchorMax_; }
Vec2 RectTransform::pivot() const { return pivot_; }
Vec2 RectTransform::sizeDelta() const { return sizeDelta_; }

Vec2 RectTransform::anchoredPosition() const {
  EnsureSynced();
  return anchoredPosition_;
}

void RectTransform::SetAnchorMin(Vec2 a) { SetAnchors(a, anchorMax_); }
void RectTransform::SetAnchorMax(Vec2 a) { SetAnchors(anchorMin_, a); }

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
  // Must come before the anchors change, since the first sync derives the offset from the current
  // ones.
  EnsureSynced();
  anchorMin_ = min;
  anchorMax_ = max;
  Apply();
}

// anchoredPosition_ stays, so the rectangle shifts around it: with a width of 100 and both anchors
// at one point, going from pivot 0.5 to 0 moves its span from -50..50 to 0..100 about the pivot.
void RectTransform::SetPivot(Vec2 p) {
  EnsureSynced();
  if (p == pivot_) return;
  pivot_ = p;
  Apply();
  ApplyChildren();  // the children's space has its origin at the pivot
}

void RectTransform::SetSizeDelta(Vec2 s) {
  EnsureSynced();
  sizeDelta_ = s;
  Apply();
}

void RectTransform::SetAnchoredPosition(Vec2 p) {
  EnsureSynced();
  anchoredPosition_ = p;
  Apply();
}

Vec2 RectTransform::offsetMin() const {
  EnsureSynced();
  return anchoredPosition_ - Vec2::Scale(sizeDelta_, pivot_);
}

Vec2 RectTransform::offsetMax() const {
  EnsureSynced();
  return anchoredPosition_ + Vec2::Scale(sizeDelta_, Vec2::One() - pivot_);
}

void RectTransform::SetOffsetMin(Vec2 o) {
  EnsureSynced();
  const Vec2 shift = o - offsetMin();
  sizeDelta_ -= shift;
  // Keeps the opposite corner still. From position 0, size 100 and pivot 0.5, raising offsetMin
  // from -50 to -40 gives size 90 and position 5, so offsetMax stays 50.
  anchoredPosition_ += Vec2::Scale(shift, Vec2::One() - pivot_);
  Apply();
}

void RectTransform::SetOffsetMax(Vec2 o) {
  EnsureSynced();
  const Vec2 shift = o - offsetMax();
  sizeDelta_ += shift;
  anchoredPosition_ += Vec2::Scale(shift, pivot_);
  Apply();
}

Rect RectTransform::rect() const {
  EnsureSynced();
  return {-pivot_.x * size_.x, -pivot_.y * size_.y, size_.x, size_.y};
}

void RectTransform::SetSize(Vec2 size) {
  EnsureSynced();
  // Solves Apply's size formula for sizeDelta, so a stretched element can get a negative one.
  SetSizeDelta(size - Vec2::Scale(ParentRect().size(), anchorMax_ - anchorMin_));
}

void RectTransform::SetWidth(float width) { SetSize({width, size().y}); }
void RectTransform::SetHeight(float height) { SetSize({size().x, height}); }

std::array<Vec2, 4> RectTransform::GetLocalCorners() const {
  const Rect r = rect();
  return {Vec2{r.x, r.y}, Vec2{r.x, r.y + r.height}, Vec2{r.x + r.width, r.y + r.height}, Vec2{r.x + r.width, r.y}};
}

std::array<Vec2, 4> RectTransform::GetWorldCorners() const {
  const Affine2D m = LocalToWorld();
  std::array<Vec2, 4> c = GetLocalCorners();
  for (Vec2& p : c) p = m.Apply(p);
  return c;
}

Vec2 RectTransform::WorldCenter() const { return TransformPoint(rect().center()); }

Vec2 RectTransform::CenterInParent() const {
  return Affine2D::FromTRS(localPosition(), localRotation(), localScale()).Apply(rect().center());
}

bool RectTransform::ContainsWorldPoint(Vec2 world) const { return rect().Contains(InverseTransformPoint(world)); }
