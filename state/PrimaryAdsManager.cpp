/*
 * Drives the three ad formats of one network and turns the network's reports into calls on the
 * owning AdsManager. StartUp has to run first: it stores the owner, registers the listener and
 * asks for the first full-screen ads. From then on requests and shows go out to the network, and
 * their outcomes come back through OnReport. The three private flags record only that a format was
 * requested, while readiness is asked of the network at each show. canEarnReward carries the
 * reward report over to the later close report.
 */
#include "state/PrimaryAdsManager.h"

#include "platform/services/AdNetworks.h"
#include "platform/services/PlatformServices.h"
#include "platform/services/Services.h"
#include "platform/sys/Log.h"
#include "state/AdsManager.h"

AdNetwork& PrimaryAdsManager::Network() { return Services::Get().Ads().Primary(); }

void PrimaryAdsManager::StartUp(AdsManager* owner) {
  owner_ = owner;
  // Our network's ads stop by themselves while the game is in the background (no frames
  // run), which is what the network's pause-while-in-background option asks for.
  AdNetwork& network = Network();
  // The listener is set before Initialize and the first loads, so that no early report is missed.
  // It holds a Ref and not a bare pointer: a report that comes after this component is destroyed
  // finds null and is dropped.
  network.SetListener([self = Ref<PrimaryAdsManager>(this)](const AdEvent& event) {
    if (PrimaryAdsManager* manager = self.Get()) manager->OnReport(event);
  });
  network.Initialize();
  RequestInterstitial();
  RequestRewardedAd();
}

void PrimaryAdsManager::RequestInterstitial() {
  // Set on request, not on arrival, and not cleared again. ShowInterstitial reads it to tell an ad
  // that was never asked for from one that is not ready yet.
  interstitial_ = true;
  Network().Load(AdFormat::Interstitial);
}

void PrimaryAdsManager::RequestRewardedAd() {
  rewardedAd_ = true;
  Network().Load(AdFormat::RewardedVideo);
}

// The first call only loads the banner. Later calls show the one already requested, also after
// HideBanner, which leaves the flag set.
void PrimaryAdsManager::RequestBanner() {
  if (!bannerView_) {
    // The network's one banner size, along the bottom edge of the screen.
    bannerView_ = true;
    Network().Load(AdFormat::Banner);
    return;
  }
  Network().Show(AdFormat::Banner);
}

// When no ad was requested or ready, no show starts and so no close report follows to resume the
// game; the caller has to carry on by itself on false.
bool PrimaryAdsManager::ShowInterstitial() {
  if (!interstitial_) {
    RequestInterstitial();
    return false;
  }
  if (Network().IsReady(AdFormat::Interstitial)) return Network().Show(AdFormat::Interstitial);
  Log::Info("Interstitial is not ready yet");
  return false;
}

bool PrimaryAdsManager::IsRewardedAdLoaded() const { return rewardedAd_ && Network().IsReady(AdFormat::RewardedVideo); }

bool PrimaryAdsManager::ShowRewardedAd() {
  if (IsRewardedAdLoaded()) {
    // Cleared before the show because the flag outlives a single ad: left true by an earlier
    // video, it would pay for one that was closed early.
    canEarnReward = false;
    return Network().Show(AdFormat::RewardedVideo);
  }
  Log::Info("Rewarded ad is not ready yet");
  return false;
}

void PrimaryAdsManager::HideBanner() {
  if (bannerView_) Network().HideBanner();
}

void PrimaryAdsManager::OnReport(const AdEvent& event) {
  switch (event.format) {
    case AdFormat::Banner: OnBannerReport(event); break;
    case AdFormat::Interstitial: OnInterstitialReport(event); break;
    case AdFormat::RewardedVideo: OnRewardedReport(event); break;
  }
}

void PrimaryAdsManager::OnBannerReport(const AdEvent& event) {
  using Type = AdEvent::Type;
  switch (event.type) {
    case Type::Loaded: Log::Info("HandleAdLoaded event received"); break;
    case Type::FailedToLoad: Log::Info("HandleFailedToReceiveAd event received with message: " + event.message); break;
    case Type::Opened: Log::Info("HandleAdOpened event received"); break;
    case Type::Closed: Log::Info("HandleAdClosed event received"); break;
    default: break;
  }
}

void PrimaryAdsManager::OnInterstitialReport(const AdEvent& event) {
  using Type = AdEvent::Type;
  switch (event.type) {
    case Type::Loaded: Log::Info("HandleInterstitialLoaded event received"); break;
    case Type::FailedToLoad:
      Log::Info("HandleInterstitialFailedToLoad event received with message: " + event.message);
      break;
    case Type::Opened: Log::Info("HandleInterstitialOpened event received"); break;
    case Type::Closed:
      if (AdsManager* owner = owner_.Get()) owner->ResumeAfterAd();
      Log::Info("HandleInterstitialClosed event received");
      // A shown interstitial is spent, so the next one is loaded now, ahead of the next show.
      RequestInterstitial();
      break;
    case Type::FailedToShow:
      // A show that failed never closes: the game gets its time back here, and the spent
      // interstitial is replaced as after a close.
      if (AdsManager* owner = owner_.Get()) owner->ResumeAfterAd();
      Log::Info("HandleInterstitialFailedToShow event received with message: " + event.message);
      RequestInterstitial();
      break;
    default: break;
  }
}

void PrimaryAdsManager::OnRewardedReport(const AdEvent& event) {
  using Type = AdEvent::Type;
  switch (event.type) {
    case Type::Loaded: Log::Info("HandleRewardedAdLoaded event received"); break;
    case Type::FailedToLoad:
      Log::Info("HandleRewardedAdFailedToLoad event received with message: " + event.message);
      break;
    case Type::Opened: Log::Info("HandleRewardedAdOpening event received"); break;
    case Type::FailedToShow:
      Log::Info("HandleRewardedAdFailedToShow event received with message: " + event.message);
      // The owner hears of the unpaid reward here, as it cannot count on a close report after a
      // failed show.
      if (AdsManager* owner = owner_.Get()) owner->RewardNotPaid();
      break;
    case Type::RewardEarned:
      Log::Info(Log::Line("HandleRewardedAdRewarded event received for ", event.rewardAmount, " ", event.rewardName));
      // Only noted here, and paid when the video closes. The reward report therefore has to arrive
      // before the close report.
      canEarnReward = true;
      break;
    case Type::Closed:
      Log::Info("HandleRewardedAdClosed event received");
      if (AdsManager* owner = owner_.Get()) {
        if (canEarnReward)
          owner->RewardAfterVideo();
        else
          owner->RewardNotPaid();
      }
      break;
    default: break;
  }
}
