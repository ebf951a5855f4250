#pragma once
// Whether a rewarded video could be shown now. Implemented by the ads facade; without it
// the store asks the two ad networks directly.

class RewardedAdProbe {
 public:
  virtual ~RewardedAdProbe() = default;
  virtual bool IsReady() const = 0;
};
