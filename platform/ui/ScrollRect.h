#pragma once
// A scroll view: drags move the content inside the viewport, per axis.
//   Unrestricted  the content goes anywhere
//   Elastic       it may be pulled past its edges (with growing resistance) and springs back
//   Clamped       it stops at its edges
// After a drag the content glides on with the drag's velocity, slowing by decelerationRate
// (the part of the speed kept after one second). The normalised position is 0..1 per axis:
// (0, 0) shows the content's lower-left edge, (0, 1) its top. Movement runs on unscaled time.
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/RefVisitor.h"
#include "platform/ui/IBeginDragReceiver.h"
#include "platform/ui/IDragReceiver.h"
#include "platform/ui/IEndDragReceiver.h"
#include "platform/ui/IInitializeDragReceiver.h"
#include "platform/ui/Rect.h"
#include "platform/ui/RectTransform.h"

class ScrollRect : public Component,
                   public IInitializeDragReceiver,
                   public IBeginDragReceiver,
                   public IDragReceiver,
                   public IEndDragReceiver {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };

  Ref<RectTransform> content;
  // Null: the scroll view's own rectangle.
  Ref<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  // Time (s) the spring takes to bring the content back.
  float elasticity = 0.1f;
  bool inertia = true;
  float decelerationRate = 0.135f;
  // Called with the normalised position whenever the content moved or the bounds changed.
  std::vector<std::function<void(Vec2)>> onValueChanged;

  Vec2 velocity() const { return velocity_; }
  void SetVelocity(Vec2 v) { velocity_ = v; }
  void StopMovement() { velocity_ = {}; }
  bool isDragging() const { return dragging_; }

  Vec2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
  void SetNormalizedPosition(Vec2 p);
  float horizontalNormalizedPosition() const;
  float verticalNormalizedPosition() const;
  void SetHorizontalNormalizedPosition(float v) { SetNormalizedAxis(v, 0); }
  void SetVerticalNormalizedPosition(float v) { SetNormalizedAxis(v, 1); }

  RectTransform* viewRect() const;
  // Bounds in the viewport's space; content bounds grow to the view when the content is smaller.
  Rect ViewBounds() const;
  Rect ContentBounds() const;

  void OnInitializeDrag(const PointerInfo& pointer) override;
  void OnBeginDrag(const PointerInfo& pointer) override;
  void OnDrag(const PointerInfo& pointer) override;
  void OnEndDrag(const PointerInfo& pointer) override;

  void LateUpdate() override;
  // A copied scroll view scrolls its own copied content, standing still.
  void VisitRefs(RefVisitor& v) override {
    v(content);
    v(viewport);
  }
  void OnCloned(const CloneMap& map) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool LocalCursor(Vec2 screen, Vec2& out) const;
  // How far the content must move (after moving by `delta`) to sit inside the view.
  Vec2 OffsetToFit(Vec2 delta) const;
  void SetContentPosition(Vec2 p);
  void SetNormalizedAxis(float value, int axis);
  void NotifyIfChanged();

  Vec2 velocity_{};
  bool dragging_ = false;
  Vec2 pointerStart_{};
  Vec2 contentStart_{};
  Vec2 prevPosition_{};
  Rect prevView_{};
  Rect prevContent_{};
  bool havePrev_ = false;
};
