#pragma once
// What the screen shows of the ad networks; the user-interface layer implements it. While
// an ad is on screen Show is called every frame with the time left and whether the close
// button may be pressed; the close button calls AdNetworks::PressClose.
#include <string>

#include "platform/services/AdFormat.h"

class AdOverlayPresenter {
 public:
  virtual ~AdOverlayPresenter() = default;
  virtual void Show(AdFormat kind, const std::string& networkName, double secondsLeft, bool canClose) = 0;
  virtual void Hide() = 0;
  // The banner along the bottom edge of the screen.
  virtual void ShowBanner(const std::string& networkName) { (void)networkName; }
  virtual void HideBanner() {}
};
