#pragma once
// A touch area that takes drags, for aiming on the battle screen: it reports the press, the
// drag (begin, each move, end) and the release, with screen positions. Put it on an element
// with a raycast-target graphic (a fully transparent image covering the screen will do).
#include <functional>

#include "platform/core/Component.h"
#include "platform/ui/IBeginDragReceiver.h"
#include "platform/ui/IDragReceiver.h"
#include "platform/ui/IEndDragReceiver.h"
#include "platform/ui/IPointerDownReceiver.h"
#include "platform/ui/IPointerUpReceiver.h"

class DragRegion : public Component,
                   public IPointerDownReceiver,
                   public IPointerUpReceiver,
                   public IBeginDragReceiver,
                   public IDragReceiver,
                   public IEndDragReceiver {
 public:
  using Handler = std::function<void(const PointerInfo&)>;
  Handler onPress;
  Handler onBeginDrag;
  Handler onDrag;
  Handler onEndDrag;
  Handler onRelease;

  bool isPressed() const { return pressed_; }
  bool isDragging() const { return dragging_; }
  Vec2 pressPosition() const { return pressPosition_; }
  Vec2 currentPosition() const { return currentPosition_; }

  void OnPointerDown(const PointerInfo& p) override;
  void OnPointerUp(const PointerInfo& p) override;
  void OnBeginDrag(const PointerInfo& p) override;
  void OnDrag(const PointerInfo& p) override;
  void OnEndDrag(const PointerInfo& p) override;

 protected:
  void OnDisable() override;
  bool ReceivesFrameCallbacks() const override { return false; }

 private:
  bool pressed_ = false;
  bool dragging_ = false;
  Vec2 pressPosition_{};
  Vec2 currentPosition_{};
};
