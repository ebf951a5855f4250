#pragma once
// The ads facade of the main scene: two ad networks behind one set of operations. The first
// network (PrimaryAdsManager) serves banners, interstitials and rewarded videos; the second
// is tried when the first has nothing ready. Whether an interstitial or a banner may show
// at all is decided by the gates of DataManager; this only shows.
//
// A screen asks for a rewarded video with its reward type; when the video was watched to
// its end, the pay-out routine pays that type through the screen's AdRewardPayer (the free
// pieces and the stamina keep their record side here, so they are paid even unseen).
#include <string>

#include "platform/core/Ref.h"
#include "platform/core/RefVisitor.h"
#include "platform/core/Routine.h"
#include "platform/core/Singleton.h"
#include "platform/services/AdEvent.h"
#include "state/AdRewardPayer.h"
#include "state/AdRewardType.h"
#include "state/NoticePrompt.h"
#include "state/PauseScreenProbe.h"
#include "state/PrimaryAdsManager.h"
#include "state/RewardedAdProbe.h"
#include "state/SceneSeam.h"

class AdsManager : public Singleton<AdsManager>, public RewardedAdProbe {
 public:
  static constexpr const char* kNoAdsTitle = "No Ads";
  static constexpr const char* kNoAdsText = "Currently no ads available\nPlease checking internet connection and try again!";
  static constexpr const char* kNoAdsButton = "OK";
  // No interstitial within this many seconds of an ad (the store's ShowAdTime).
  static constexpr int kAdCooldownSeconds = 60;

  // ---- settings of the second network ----
  std::string secondaryGameId;
  std::string video_ad_str;
  std::string reward_video_ad_str;
  std::string bannerPlacementId;  // no flow shows a second-network banner

  // The reward type of the rewarded video being shown (kept until the next request).
  AdRewardType Type = AdRewardType::None;

  Ref<::PrimaryAdsManager> PrimaryAdsManager;

  void Awake() override;
  void OnDestroy() override;
  void VisitRefs(RefVisitor& v) override { v(PrimaryAdsManager); }

  // First network's interstitial, else the second network's when it is ready.
  bool ShowInterstitial();
  void ShowBanner();
  void HideBanner();
  void ShowRewardVideo(AdRewardType type);
  bool IsReady() const override;
  void RewardAfterVideo();
  // The rewarded video of `Type` ended, or could not start, without its reward: its payer
  // hears of it.
  void RewardNotPaid();

  // An ad closed (or failed to show): time runs again unless the pause screen holds it.
  void ResumeAfterAd();

  // The seams the facade reaches (tests may look at them).
  SceneSeam<NoticePrompt> notice;
  SceneSeam<PauseScreenProbe> pauseScreen;

 private:
  void OnSecondaryReport(const AdEvent& event);
  Routine IRewardAfterVideo();
  void PayOut(AdRewardType type);
  // The scene's payer of the type, or none.
  static AdRewardPayer* PayerOf(AdRewardType type);
  void PayFreePieces();
  void PayStamina();
};
