#pragma once
// On the shop's scroll view: hands the view's drag start and end to the shop, which snaps to
// a page (the view itself still scrolls under the finger).
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/RefVisitor.h"
#include "platform/ui/IBeginDragReceiver.h"
#include "platform/ui/IEndDragReceiver.h"

class ShopUIController;

class ShopDragRelay : public Component, public IBeginDragReceiver, public IEndDragReceiver {
 public:
  Ref<ShopUIController> shop;

  void OnBeginDrag(const PointerInfo& pointer) override;
  void OnEndDrag(const PointerInfo& pointer) override;
  void VisitRefs(RefVisitor& v) override { v(shop); }

 protected:
  bool ReceivesFrameCallbacks() const override { return false; }
};
