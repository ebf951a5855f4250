/*
 * Shows one look of a button by setting the plate, its tint, the label colour and the scale
 * together, so a new look replaces the previous one whole.
 */
#include "platform/ui/ButtonLook.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

void ButtonLook::Apply(State state) {
  state_ = state;
  if (Image* image = GetComponent<Image>()) {
    std::shared_ptr<Sprite> sprite = normalSprite;
    Color tint = normalColor;
    if (state == State::Pressed && pressedSprite) sprite = pressedSprite;
    if (state == State::Disabled) {
      // The disabled colour stands in for a missing disabled plate; with a plate the tint stays
      // normalColor.
      if (disabledSprite) sprite = disabledSprite;
      else tint = disabledColor;
    }
    image->SetSprite(sprite);
    image->color = tint;
  }
  const Color label = state == State::Disabled ? disabledTextColor : textColor;
  for (Text* t : gameObject()->GetComponentsInChildren<Text>(true)) t->color = label;
  const float s = state == State::Pressed ? pressedScale : 1.0f;
  transform()->SetLocalScale({s, s});
}
