#pragma once
// The lucky wheel's rules: the running totals of the day's five slots, the weighted draw of a
// slot, the gem price while the next video cools down, and the spin's plan.
//
// The spin is planned from the drawn slot: whole turns plus that slot's place on the wheel,
// and a start speed that slows down at a steady rate to exactly the stop speed on that
// angle. So the slot that stops under the pointer is always the one that is paid.
#include <vector>

#include "data/records/LuckySpinItem.h"

class DrawRandom;

class LuckySpin {
 public:
  static constexpr int kSlots = 5;
  static constexpr float kSectorDegrees = 360.f / kSlots;
  static constexpr int kWholeTurns = 9;
  // How far from its sector's middle a spin may stop, so it never rests on a border.
  static constexpr float kStopSpreadDegrees = 26.f;
  static constexpr int kLowestGemPrice = 3;

  // t_i = t_(i-1) + the whole part of slot i's chance; `slots` index `prizes` (bad indices
  // count 0, logged).
  static std::vector<int> RunningTotals(const std::vector<LuckySpinItem>& prizes, const std::vector<int>& slots);
  // a in [0, T) with T the last total; the first slot whose total is above a; 0 when none is.
  static int DrawSlot(const std::vector<int>& totals, DrawRandom& random);
  static int DrawSlot(const std::vector<int>& totals, int a);
  // While the video cools down: one gem per minute left plus one, at least 3.
  static int GemPrice(int secondsLeft);

  struct Plan {
    float degrees = 0;     // the whole turn, clockwise
    float startSpeed = 0;  // degrees per second
    float slowing = 0;     // degrees per second per second
    float stopSpeed = 0;
    // How long the spin lasts, and how far it has turned t seconds in.
    float Seconds() const;
    float TurnedAt(float seconds) const;
    float SpeedAt(float seconds) const;
  };
  // Slot i sits i sectors counter-clockwise from the pointer at rest; the wheel turns
  // clockwise nine whole turns plus the slot's place, give or take kStopSpreadDegrees.
  static Plan PlanSpin(int slot, float slowing, float stopSpeed, DrawRandom& random);
  // The slot under the pointer once the wheel has turned `degrees` clockwise.
  static int SlotAt(float degrees);
};
