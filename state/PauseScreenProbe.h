#pragma once
// Whether the battle's pause screen is open. An ad that closes gives the game its time
// back only when it is not; implemented by the pause screen.

class PauseScreenProbe {
 public:
  virtual ~PauseScreenProbe() = default;
  virtual bool IsPauseShown() const = 0;
};
