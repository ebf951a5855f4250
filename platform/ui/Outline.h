#pragma once
// An outline around the text on the same object (its colour is switched by button looks).
#include "platform/core/Color.h"
#include "platform/core/Component.h"

class Outline : public Component {
 public:
  Color effectColor = Color::Black();
  // Thickness in canvas units.
  float effectDistance = 2;

 protected:
  bool ReceivesFrameCallbacks() const override { return false; }
};
