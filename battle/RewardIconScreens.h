#pragma once
// What a reward icon reads of the screens: the line on which pickups land
// (UIController::GoldBoder) and whether the slot machine is shown (its icons then sort
// above it). Implemented by the screen hub; without it a pickup lies where it appeared.
class Transform;

class RewardIconScreens {
 public:
  virtual ~RewardIconScreens() = default;
  virtual Transform* PickupLandingLine() = 0;
  virtual bool IsSlotMachineShown() = 0;
};
