#pragma once
// Binds plain functions to the pointer events of one object (a screen that wants the begin
// and end of the drags of its scroll view, say). It takes every kind of event, so an object
// that carries it is also a drag receiver: put it on the object whose drags you want, not on
// a button inside a scroll view.
#include <functional>

#include "platform/core/Component.h"
#include "platform/ui/IBeginDragReceiver.h"
#include "platform/ui/IDragReceiver.h"
#include "platform/ui/IEndDragReceiver.h"
#include "platform/ui/IPointerClickReceiver.h"
#include "platform/ui/IPointerDownReceiver.h"
#include "platform/ui/IPointerUpReceiver.h"

class PointerCallbacks : public Component,
                         public IPointerDownReceiver,
                         public IPointerUpReceiver,
                         public IPointerClickReceiver,
                         public IBeginDragReceiver,
                         public IDragReceiver,
                         public IEndDragReceiver {
 public:
  using Handler = std::function<void(const PointerInfo&)>;
  Handler onPointerDown;
  Handler onPointerUp;
  Handler onPointerClick;
  Handler onBeginDrag;
  Handler onDrag;
  Handler onEndDrag;

  void OnPointerDown(const PointerInfo& p) override { Call(onPointerDown, p); }
  void OnPointerUp(const PointerInfo& p) override { Call(onPointerUp, p); }
  void OnPointerClick(const PointerInfo& p) override { Call(onPointerClick, p); }
  void OnBeginDrag(const PointerInfo& p) override { Call(onBeginDrag, p); }
  void OnDrag(const PointerInfo& p) override { Call(onDrag, p); }
  void OnEndDrag(const PointerInfo& p) override { Call(onEndDrag, p); }

 protected:
  bool ReceivesFrameCallbacks() const override { return false; }

 private:
  static void Call(const Handler& h, const PointerInfo& p) {
    if (h) h(p);
  }
};
