#include "platform/serviceui/SystemButton.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"

SystemButton& SystemButton::On(GameObject& object) {
  auto* button = object.GetComponent<SystemButton>();
  return button != nullptr ? *button : *object.AddComponent<SystemButton>();
}

void SystemButton::OnPointerDown(const PointerInfo&) {
  if (pressed_) return;
  Image* plate = GetComponent<Image>();
  if (plate == nullptr) return;
  pressed_ = true;
  normalColor_ = plate->color;
  plate->color = Color(normalColor_.r * pressedShade, normalColor_.g * pressedShade, normalColor_.b * pressedShade,
                       normalColor_.a);
}

void SystemButton::OnPointerUp(const PointerInfo&) { Release(); }

void SystemButton::OnPointerClick(const PointerInfo&) {
  // A copy: the action may hide or rebind this very button.
  const std::function<void()> action = onClick;
  if (action) action();
}

// Hidden in the middle of a press (the ad closed by itself): the plate must not stay dark.
void SystemButton::OnDisable() { Release(); }

void SystemButton::Release() {
  if (!pressed_) return;
  pressed_ = false;
  if (Image* plate = GetComponent<Image>()) plate->color = normalColor_;
}
