#pragma once
// The first ad network as the facade uses it: banner, interstitial and rewarded video. It
// lives on a child of the facade's object and reports back to its facade: an interstitial
// that closes gives the game its time back, a rewarded video that reported its reward
// starts the facade's pay-out when it closes.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/RefVisitor.h"
#include "platform/services/AdEvent.h"

class AdNetwork;
class AdsManager;

class PrimaryAdsManager : public Component {
 public:
  // Set when the shown rewarded ad reported its reward.
  bool canEarnReward = false;

  // Initialises the network and asks for the first interstitial and rewarded ad.
  void StartUp(AdsManager* owner);

  void RequestInterstitial();
  void RequestRewardedAd();
  void RequestBanner();
  bool ShowInterstitial();
  bool ShowRewardedAd();
  void HideBanner();

  bool HasBanner() const { return bannerView_; }
  bool IsRewardedAdLoaded() const;

  // A report of the network, on the main thread.
  void OnReport(const AdEvent& event);

  void VisitRefs(RefVisitor& v) override { v(owner_); }

 private:
  static AdNetwork& Network();
  void OnBannerReport(const AdEvent& event);
  void OnInterstitialReport(const AdEvent& event);
  void OnRewardedReport(const AdEvent& event);

  Ref<AdsManager> owner_;
  // Whether a banner, an interstitial or a rewarded ad has been made (requested) yet.
  bool bannerView_ = false;
  bool interstitial_ = false;
  bool rewardedAd_ = false;
};
