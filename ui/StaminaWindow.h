#pragma once
// The window that offers stamina when a battle needs more than the player has; implemented
// by the stamina dialog. Found among the main scene's components.
class StaminaWindow {
 public:
  virtual ~StaminaWindow() = default;
  virtual void OnOpen() = 0;
};
