#pragma once
// The looks of a button element as the layout gave them: plates (or colours) for normal,
// pressed and disabled, label colours, and the scale while pressed. The game's button
// component reads these; Apply shows one look (layout previews, the gallery).
#include <memory>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/render/Sprite.h"

class ButtonLook : public Component {
 public:
  enum class State { Normal, Pressed, Disabled };

  std::shared_ptr<Sprite> normalSprite;
  std::shared_ptr<Sprite> pressedSprite;   // null: the normal plate, scaled
  std::shared_ptr<Sprite> disabledSprite;  // null: the normal plate in the disabled colour
  Color normalColor = Color::White();
  Color disabledColor{0.6f, 0.6f, 0.6f, 1};
  Color textColor = Color::White();
  Color disabledTextColor{0.85f, 0.85f, 0.85f, 1};
  float pressedScale = 0.9f;

  void Apply(State state);
  State state() const { return state_; }

 protected:
  bool ReceivesFrameCallbacks() const override { return false; }

 private:
  State state_ = State::Normal;
};
