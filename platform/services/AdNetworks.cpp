/*
 * Builds two networks around one shared state, so an ad on either blocks the other.
 */
#include "platform/services/AdNetworks.h"

namespace {
constexpr uint64_t kPrimarySalt = 0xAD0001;
constexpr uint64_t kSecondarySalt = 0xAD0002;
}  // namespace

// The members rely on shared_ being declared first, as both networks receive it during
// construction.
AdNetworks::AdNetworks(const ServiceSettings& settings)
    : shared_(std::make_shared<AdNetwork::Shared>()),
      primary_(settings.primaryAds, true, false, kPrimarySalt, shared_),
      secondary_(settings.secondaryAds, false, true, kSecondarySalt, shared_) {}

void AdNetworks::SetNextOutcome(AdOutcome outcome) {
  if (outcome == AdOutcome::NoFill) {
    primary_.SetNextOutcome(outcome);
    secondary_.SetNextOutcome(outcome);
    return;
  }
  // Whichever network shows next takes this; setting it again replaces an unused one.
  shared_->nextShowOutcome = outcome;
}

void AdNetworks::PressClose() {
  if (primary_.IsShowing()) primary_.Close();
  if (secondary_.IsShowing()) secondary_.Close();
}

void AdNetworks::PumpFrame() {
  primary_.PumpFrame();
  secondary_.PumpFrame();
}
