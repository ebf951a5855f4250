#pragma once
// The game's two ad networks: the first with banner, interstitial and rewarded video (it
// loads when asked), the second with interstitial and rewarded video (it loads by itself).
// They share the screen, the overlay presenter and the outcome forced by a script.
#include <memory>

#include "platform/services/AdNetwork.h"
#include "platform/services/ServiceSettings.h"

class AdNetworks {
 public:
  explicit AdNetworks(const ServiceSettings& settings);

  AdNetwork& Primary() { return primary_; }
  AdNetwork& Secondary() { return secondary_; }

  void SetPresenter(AdOverlayPresenter* presenter) { shared_->presenter = presenter; }
  // complete, skip, fail: the next ad shown by either network; nofill: both networks.
  void SetNextOutcome(AdOutcome outcome);
  // The overlay's close button, for whichever network is on screen.
  void PressClose();
  bool IsShowing() const { return shared_->screenBusy; }

  // Main thread, once per frame.
  void PumpFrame();

 private:
  std::shared_ptr<AdNetwork::Shared> shared_;
  AdNetwork primary_;
  AdNetwork secondary_;
};
