#pragma once
// The transform of every interface element: a rectangle placed inside its parent's
// rectangle by anchors (fractions of the parent), a pivot (a fraction of its own rectangle)
// and an offset.
//
//   anchoredPosition  the pivot's offset from the anchor reference point (the point between
//                     the anchors, picked by the pivot)
//   sizeDelta         the size beyond the distance between the anchors (the plain size when
//                     both anchors are one point)
//
// localPosition() is the pivot's position in the parent's space (whose origin is the parent's
// pivot), as for any transform; it follows the parent when the parent is resized, while
// anchoredPosition and sizeDelta stay. The rectangle is given in the element's own space with
// the pivot at the origin, so world conversions are the ordinary transform ones.
#include <array>

#include "platform/core/Transform.h"
#include "platform/core/Vec2.h"
#include "platform/ui/Rect.h"

class RectTransform : public Transform {
 public:
  RectTransform() = default;
  RectTransform(const RectTransform& other);

  Vec2 anchorMin() const;
  Vec2 anchorMax() const;
  void SetAnchorMin(Vec2 a);
  void SetAnchorMax(Vec2 a);
  void SetAnchors(Vec2 min, Vec2 max);
  Vec2 pivot() const;
  void SetPivot(Vec2 p);
  Vec2 sizeDelta() const;
  void SetSizeDelta(Vec2 s);
  Vec2 anchoredPosition() const;
  void SetAnchoredPosition(Vec2 p);
  // Lower-left and upper-right corners relative to the lower-left and upper-right anchors.
  Vec2 offsetMin() const;
  Vec2 offsetMax() const;
  void SetOffsetMin(Vec2 o);
  void SetOffsetMax(Vec2 o);

  // The rectangle in the element's own space (pivot at the origin).
  Rect rect() const;
  Vec2 size() const { return rect().size(); }
  // Sets the rectangle's size keeping the anchors (changes sizeDelta).
  void SetSize(Vec2 size);
  void SetWidth(float width);
  void SetHeight(float height);

  // Corners in world space: lower-left, upper-left, upper-right, lower-right.
  std::array<Vec2, 4> GetWorldCorners() const;
  std::array<Vec2, 4> GetLocalCorners() const;
  // The rectangle's centre in world space and in the parent's space.
  Vec2 WorldCenter() const;
  Vec2 CenterInParent() const;
  bool ContainsWorldPoint(Vec2 world) const;

  // The parent's rectangle in the parent's space; an empty rectangle at the origin when the
  // parent is not a rect transform.
  Rect ParentRect() const;

 protected:
  void OnLocalPoseChanged() override;
  void OnHierarchyChanged() override;

 private:
  // Recomputes the local position and the size from the parent's rectangle and the stored
  // anchors and offsets; children follow when the size or pivot changed.
  void Apply();
  void ApplyChildren();
  void EnsureSynced() const;
  Vec2 AnchorReference(const Rect& parentRect) const;

  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 sizeDelta_{100, 100};
  Vec2 anchoredPosition_{};
  Vec2 size_{100, 100};
  // The transform this one replaced handed over a position only; offsets are derived from it
  // on first use.
  mutable bool synced_ = false;
  bool applying_ = false;
  const Transform* appliedParent_ = nullptr;
};
