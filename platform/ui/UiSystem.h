#pragma once
// Hooks the interface into the frame: pointer events are routed before Update, animators
// step after the tweens, canvases are fitted and layouts arranged before drawing. Installing
// again is harmless (the engine replaces systems by name), so canvases and animators install
// it when they go live, and the application does at boot.
class UiSystem {
 public:
  static void Install();
  // Fits canvases and arranges layouts now (script commands and tests that look at positions
  // before the frame did).
  static void UpdateLayoutNow();
};
