/*
 * Sends ad requests to the first network, falls back to the second, and turns the end of a
 * rewarded video into a pay-out. ShowRewardVideo stores the type, a finished video starts a
 * delayed routine, and that routine pays the stored type through the scene's matching payer. Free
 * pieces and stamina also reach the player store from here. Awake has to run before the show
 * calls, because they use PrimaryAdsManager without testing it.
 */
#include "state/AdsManager.h"

#include <cmath>

#include "data/Constants.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/services/AdNetworks.h"
#include "platform/services/PlatformServices.h"
#include "platform/services/Services.h"
#include "platform/sys/Log.h"
#include "platform/sys/Random.h"
#include "state/DataManager.h"

namespace {

constexpr int kRewardStamina = 10;
constexpr float kPiecesPerCheckpoint = 0.5f;

AdNetwork& SecondNetwork() { return Services::Get().Ads().Secondary(); }

}  // namespace

void AdsManager::Awake() {
  Singleton<AdsManager>::Awake();
  GameObject* primary = GameObject::Create("PrimaryAdsManager", transform());
  PrimaryAdsManager = primary->AddComponent<::PrimaryAdsManager>();
  PrimaryAdsManager->StartUp(this);

  const ServiceSettings::AdNetworkValues& second = Services::Get().Settings().secondaryAds;
  secondaryGameId = second.appId;
  video_ad_str = second.interstitialUnit;
  reward_video_ad_str = second.rewardedUnit;
  bannerPlacementId = second.bannerUnit;
  AdNetwork& network = SecondNetwork();
  Log::Info(Log::Line("Ads: initialising ", network.Name(), " with game ", secondaryGameId, " (test mode off)"));
  network.Initialize();
  // The network may keep this listener longer than the manager lives, so it captures a Ref and
  // tests it on each report.
  network.SetListener([self = Ref<AdsManager>(this)](const AdEvent& event) {
    if (AdsManager* manager = self.Get()) manager->OnSecondaryReport(event);
  });
}

void AdsManager::OnDestroy() {
  // Reports still on their way test the facade they were meant for; the next scene's
  // facade listens again.
  if (!Services::Running() || (Existing() != nullptr && Existing() != this)) return;
  // Reached only while the services run and no other facade has taken over, so a newer facade's
  // listeners are not cleared.
  Services::Get().Ads().Primary().SetListener(nullptr);
  SecondNetwork().SetListener(nullptr);
}

bool AdsManager::ShowInterstitial() {
  if (PrimaryAdsManager->ShowInterstitial()) return true;
  AdNetwork& network = SecondNetwork();
  if (network.IsReady(AdFormat::Interstitial)) return network.Show(AdFormat::Interstitial);
  return false;
}

void AdsManager::ShowBanner() { PrimaryAdsManager->RequestBanner(); }

void AdsManager::HideBanner() { PrimaryAdsManager->HideBanner(); }

bool AdsManager::IsReady() const {
  return SecondNetwork().IsReady(AdFormat::RewardedVideo) || PrimaryAdsManager->IsRewardedAdLoaded();
}

void AdsManager::ShowRewardVideo(AdRewardType type) {
  // The pay-out and the refusal read the type from here later, so it has to be set before either
  // network starts a show.
  Type = type;
  if (DataManager* store = DataManager::Existing()) store->ShowAdTime = kAdCooldownSeconds;
  if (PrimaryAdsManager->ShowRewardedAd()) return;
  AdNetwork& network = SecondNetwork();
  if (network.IsReady(AdFormat::RewardedVideo)) {
    network.Show(AdFormat::RewardedVideo);
    return;
  }
  // The payer is told before the notice is looked up, so it hears of the refusal even when no
  // notice box exists.
  RewardNotPaid();
  NoticePrompt* prompt = notice.Get();
  if (prompt == nullptr) {
    Log::Warning(Log::Line("Ads: no rewarded video to show and no notice to say so (type ", static_cast<int>(type), ")"));
    return;
  }
  NoticePrompt::Request request;
  request.title = kNoAdsTitle;
  request.content = kNoAdsText;
  request.confirmCancel = false;
  request.textConfirm = kNoAdsButton;
  prompt->ShowNotice(std::move(request));
}

void AdsManager::RewardAfterVideo() { StartRoutine(IRewardAfterVideo()); }

void AdsManager::RewardNotPaid() {
  if (AdRewardPayer* payer = PayerOf(Type)) payer->AdRewardNotPaid(Type);
}

void AdsManager::ResumeAfterAd() {
  const PauseScreenProbe* pause = pauseScreen.Get();
  // A missing pause screen counts as not shown, so time still starts again.
  if (pause != nullptr && pause->IsPauseShown()) return;
  Time::SetTimeScale(1);
}

void AdsManager::OnSecondaryReport(const AdEvent& event) {
  // Only the end of a show matters here; ready, error and start reports do nothing.
  if (event.type != AdEvent::Type::Finished) return;
  // Comes before the format test because a closed interstitial has to restart time too.
  ResumeAfterAd();
  if (event.format != AdFormat::RewardedVideo) return;
  if (event.finish == AdEvent::Finish::Completed)
    RewardAfterVideo();
  else
    RewardNotPaid();
}

Routine AdsManager::IRewardAfterVideo() {
  // The networks' screens are gone and the game has run a little before anything is paid.
  co_await WaitSeconds(1);
  for (int i = 0; i < 5; ++i) co_await NextFrame();
  co_await WaitSeconds(0.1);
  PayOut(Type);
  // Requests the first network's next rewarded video, even when the second network showed this
  // one.
  PrimaryAdsManager->RequestRewardedAd();
}

// Returns the first component that claims the type; if two claimed it, the later one would not be
// called.
AdRewardPayer* AdsManager::PayerOf(AdRewardType type) {
  for (AdRewardPayer* payer : SceneSeam<AdRewardPayer>::All()) {
    if (payer->PaysAdReward(type)) return payer;
  }
  return nullptr;
}

void AdsManager::PayOut(AdRewardType type) {
  const int value = static_cast<int>(type);
  // An int-backed enum can hold values outside its named ones; those stop here, and so does None
  // (0).
  if (value < kFirstAdRewardType || value > kLastAdRewardType) {
    Log::Warning(Log::Line("Ads: a rewarded video of type ", value, " pays nothing"));
    return;
  }
  if (type == AdRewardType::FreePieces) {
    PayFreePieces();
    return;
  }
  if (type == AdRewardType::Stamina) {
    PayStamina();
    return;
  }
  // The quest counts the watched video before the payer is looked up, so it moves even when nobody
  // in the scene pays the spin.
  if (type == AdRewardType::RewardWheelSpin) {
    if (DataManager* store = DataManager::Existing()) store->CheckQuestAndIncrease("WATCH_AD_TO_GACHA_5", 1);
  }
  AdRewardPayer* payer = PayerOf(type);
  if (payer == nullptr) {
    Log::Warning(Log::Line("Ads: nobody in this scene pays a rewarded video of type ", value));
    return;
  }
  AdRewardPayer::Reward reward;
  reward.type = type;
  payer->PayAdReward(reward);
}

void AdsManager::PayFreePieces() {
  DataManager* store = DataManager::Existing();
  if (store == nullptr) {
    Log::Warning("Ads: the free pieces need the player store; nothing is paid");
    return;
  }
  AdRewardPayer::Reward reward;
  reward.type = AdRewardType::FreePieces;
  reward.pieceCategory = Random::Range(0, kCategoryCount);
  // Half a piece per checkpoint, rounded up: checkpoint 1 gives 1 piece and checkpoint 5 gives
  // ceil(2.5) = 3.
  reward.pieceCount = static_cast<int>(std::ceil(static_cast<float>(store->CheckPoint) * kPiecesPerCheckpoint));
  // The free-piece time and the quest are updated before the payer is looked up, so they change on
  // both paths below.
  store->FreePieceTime(Constants::FREE_PIECE_TIME);
  store->CheckQuestAndIncrease("WATCH_AD_TO_GET_MATERIAL_10", 1);
  if (AdRewardPayer* payer = PayerOf(AdRewardType::FreePieces)) {
    // The menu hides its button and opens the reward popup, which grants the pieces when
    // the player closes it.
    payer->PayAdReward(reward);
    return;
  }
  Log::Info("Ads: no reward popup for the free pieces; they are granted at once");
  store->AddMaterialToInventory(reward.pieceCategory, reward.pieceCount);
}

// The stamina is added here with or without a payer, so a payer that also added it would pay
// twice. A player with 95 is set to 105.
void AdsManager::PayStamina() {
  AdRewardPayer::Reward reward;
  reward.type = AdRewardType::Stamina;
  // The stamina dialog closes and flies a stamina icon from its watch button.
  if (AdRewardPayer* payer = PayerOf(AdRewardType::Stamina)) payer->PayAdReward(reward);
  // Through the stamina setter, which lets it pass the cap.
  if (DataManager* store = DataManager::Existing()) store->Stamina(store->Stamina() + kRewardStamina);
}
