#pragma once
// The aim lock and the death's hand-off, as far as the battle needs them before aiming
// exists: enemies and screens read and set isShooting; the hero's death calls
// ShowRetryPanel; the battle screen's retry button calls OnRetryButton.
#include "platform/core/Routine.h"
#include "platform/core/Singleton.h"

class Shooter : public Singleton<Shooter> {
 public:
  static constexpr double kRetryPanelSeconds = 3.0;  // scaled: from the death to the offer

  bool isShooting = false;  // aiming is blocked

  void Awake() override { Singleton<Shooter>::Awake(); }

  // Stops the spawner and, 3 s later, shows the losing result when the revive offer was
  // already made in this visit, else opens the offer.
  void ShowRetryPanel();
  // A retry abandons the attempt: its pending hand-off must not open anything.
  void CancelRetryPanel();
  bool IsRetryPanelPending() const { return static_cast<bool>(retryPanel_); }
  // The retry button: the boss stops, the record is saved and the scene reloads.
  void OnRetryButton();

 private:
  Routine IShowRetryPanel();
  RoutineHandle retryPanel_;
};
