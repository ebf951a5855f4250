#pragma once
// The loading overlay that covers the reload back to the menu. Implemented by
// LoadingUIController; it saves and reloads the main scene itself.
class LoadingOverlay {
 public:
  virtual ~LoadingOverlay() = default;
  virtual void LoadingMainMenu() = 0;
};
