#pragma once
// The ad gates the battle asks: the banner during a stage and the interstitial on leaving.
// Implemented by the ads facade (its banner gate, HideBanner and interstitial gate).
class BattleAds {
 public:
  virtual ~BattleAds() = default;
  virtual void ShowBanner() = 0;
  virtual void HideBanner() = 0;
  virtual void ShowInterstitial() = 0;
};
