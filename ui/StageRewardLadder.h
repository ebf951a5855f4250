#pragma once
// The rules of the stage-reward ladder: twenty steps a chapter, one per checkpoint cleared
// there; a step pays v x 100 coins, v gems and v pieces, v growing with the step and the
// chapter. Reached and claimed are indexes of the last step (-1 for none).
#include <cmath>

namespace StageRewardLadder {
inline constexpr int kSteps = 20;
inline constexpr int kLastStep = kSteps - 1;
inline constexpr int kCoinsPerValue = 100;

// v = ceil(chapter x (step + 1) x 0.5), chapter 1-based, step 0-based.
inline int StepValue(int chapter, int step) {
  return static_cast<int>(std::ceil(static_cast<double>(chapter) * (step + 1) * 0.5));
}

// A step pays once it has been reached and until it has been claimed.
inline bool IsClaimable(int step, int reached, int claimed) { return step <= reached && claimed < step; }

// Whether any step of the chapter is waiting: the reached index goes on growing when the
// last checkpoint is won again, but no step lies beyond the last one.
inline bool HasClaimable(int reached, int claimed) {
  return reached >= 0 && claimed < (reached < kLastStep ? reached : kLastStep);
}
}  // namespace StageRewardLadder
