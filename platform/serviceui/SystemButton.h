#pragma once
// A plain tap target for the screens of the outside services (the ad's close button, the
// purchase sheet's answers): a press darkens its plate, a click runs its action. It is kept
// apart from the game's own button so these screens never take the game's look, scale
// bounce or sounds.
#include <functional>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/ui/IPointerClickReceiver.h"
#include "platform/ui/IPointerDownReceiver.h"
#include "platform/ui/IPointerUpReceiver.h"

class GameObject;

class SystemButton : public Component,
                     public IPointerDownReceiver,
                     public IPointerUpReceiver,
                     public IPointerClickReceiver {
 public:
  // The object's button, added when it has none.
  static SystemButton& On(GameObject& object);

  std::function<void()> onClick;
  // How much of the plate's colour is kept while pressed.
  float pressedShade = 0.85f;

  void OnPointerDown(const PointerInfo& pointer) override;
  void OnPointerUp(const PointerInfo& pointer) override;
  void OnPointerClick(const PointerInfo& pointer) override;
  bool IsPressed() const { return pressed_; }

 protected:
  void OnDisable() override;
  bool ReceivesFrameCallbacks() const override { return false; }

 private:
  void Release();

  bool pressed_ = false;
  Color normalColor_;
};
