/*
 * Draws a prize slot by weight and plans a wheel spin that ends on it. RunningTotals feeds
 * DrawSlot, the slot goes to PlanSpin, and the Plan then answers for angle and speed at a given
 * time. SlotAt is the way back from an angle to a slot and must agree with PlanSpin's geometry.
 */
#include "store/LuckySpin.h"

#include <algorithm>
#include <cmath>

#include "platform/sys/Log.h"
#include "platform/sys/SaturatingMath.h"
#include "store/DrawRandom.h"

std::vector<int> LuckySpin::RunningTotals(const std::vector<LuckySpinItem>& prizes, const std::vector<int>& slots) {
  std::vector<int> totals;
  int total = 0;
  for (int index : slots) {
    if (index < 0 || index >= static_cast<int>(prizes.size())) {
      Log::Warning(Log::Line("Lucky wheel: slot prize ", index, " is not in the table; it cannot be drawn"));
    } else {
      const float chance = prizes[static_cast<size_t>(index)].Chance;
      // A weight below zero or past the int range would break the draw; it counts 0 or the top.
      const int whole = std::isfinite(chance) && chance > 0 ? static_cast<int>(std::min(chance, 1.0e9f)) : 0;
      total = SaturatingMath::Add(total, whole);
    }
    // A bad slot still gets an entry, which keeps totals aligned with slots. Its total equals the
    // one before, so the draw passes over it.
    totals.push_back(total);
  }
  return totals;
}

int LuckySpin::DrawSlot(const std::vector<int>& totals, DrawRandom& random) {
  const int top = totals.empty() ? 0 : totals.back();
  return DrawSlot(totals, random.Range(0, top));
}

// With weights 10, 20 and 5 the totals are 10, 30 and 35: a = 9 picks slot 0, a = 10 slot 1 and a
// = 34 slot 2.
int LuckySpin::DrawSlot(const std::vector<int>& totals, int a) {
  for (size_t i = 0; i < totals.size(); ++i)
    if (totals[i] > a) return static_cast<int>(i);
  return 0;
}

// 300 seconds cost 5 + 1 = 6 gems; anything under 180 costs the lowest price, 3.
int LuckySpin::GemPrice(int secondsLeft) { return std::max(secondsLeft / 60 + 1, kLowestGemPrice); }

float LuckySpin::Plan::Seconds() const { return slowing > 0 ? std::max(0.f, (startSpeed - stopSpeed) / slowing) : 0.f; }

float LuckySpin::Plan::TurnedAt(float seconds) const {
  const float t = std::clamp(seconds, 0.f, Seconds());
  // Returning the planned angle itself keeps rounding in the formula from moving the resting
  // place.
  if (t >= Seconds()) return degrees;
  return startSpeed * t - 0.5f * slowing * t * t;
}

float LuckySpin::Plan::SpeedAt(float seconds) const {
  return seconds >= Seconds() ? 0.f : startSpeed - slowing * std::max(0.f, seconds);
}

LuckySpin::Plan LuckySpin::PlanSpin(int slot, float slowing, float stopSpeed, DrawRandom& random) {
  Plan plan;
  // A wheel that would never slow down still stops: it keeps the defaults' rate.
  plan.slowing = slowing > 0 ? slowing : 100.f;
  plan.stopSpeed = std::max(0.f, stopSpeed);
  const float spread = random.Value() * 2.f - 1.f;
  // Slot 2 gives 3240 + 144 = 3384 degrees, give or take 26. That is less than half a sector, 36,
  // so SlotAt still reads slot 2.
  plan.degrees = 360.f * kWholeTurns + kSectorDegrees * static_cast<float>(std::clamp(slot, 0, kSlots - 1)) +
                 spread * kStopSpreadDegrees;
  // v0^2 = vStop^2 + 2 a d: the steady slowing reaches the stop speed on the planned angle.
  plan.startSpeed = std::sqrt(plan.stopSpeed * plan.stopSpeed + 2.f * plan.slowing * plan.degrees);
  return plan;
}

int LuckySpin::SlotAt(float degrees) {
  // The second fmod brings negative angles into range: -30 becomes 330. Half a sector is then
  // added because slot 0 is centred on 0, and the final remainder turns 330's sector 5 back into
  // slot 0.
  const float turned = std::fmod(std::fmod(degrees, 360.f) + 360.f, 360.f);
  return static_cast<int>(std::floor((turned + kSectorDegrees / 2) / kSectorDegrees)) % kSlots;
}
