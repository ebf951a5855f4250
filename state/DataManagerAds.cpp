// The ad gates: when an interstitial or a banner may show, and the pause screen's counter
// that asks for interstitials.
#include "data/Constants.h"
#include "data/records/AdsConfig.h"
#include "platform/core/Time.h"
#include "platform/io/JsonRecord.h"
#include "platform/sys/Random.h"
#include "services/GamePlayResource.h"
#include "state/AdsManager.h"
#include "state/DataManager.h"

namespace {

// The checkpoints from which ads show; the built-in ones when the configuration lacks them.
const AdsConfig& Config() {
  if (const auto& config = GamePlayResource::Instance()->OtherConfig.adsConfig) return *config;
  static const AdsConfig builtIn = [] {
    ::OtherConfig parsed;
    JsonRecord::Parse(Constants::STR_OTHER_CONFIG, parsed);
    return parsed.adsConfig ? *parsed.adsConfig : AdsConfig{};
  }();
  return builtIn;
}

// Pauses between two pause interstitials for Fish and Dolphin: 2, 3 or 4.
constexpr int kPauseWantMin = 2;
constexpr int kPauseWantEnd = 5;

}  // namespace

void DataManager::ShowInterstitial() {
  claimQuest = false;
  if (UserPropertyType == ::UserPropertyType::Whale) return;
  if (CheckPoint < Config().ShowAd) return;
  if (NoAd) return;
  if (ShowAdTime > 0) return;
  AdsManager* facade = AdsManager::Existing();
  if (facade == nullptr || !facade->ShowInterstitial()) return;
  // The ad's close gives the time back (AdsManager::ResumeAfterAd).
  Time::SetTimeScale(0);
  ShowAdTime = AdsManager::kAdCooldownSeconds;
}

void DataManager::ShowBanner() {
  // Removing the ads removes the banner too.
  if (NoAd) return;
  if (UserPropertyType != ::UserPropertyType::Fish && UserPropertyType != ::UserPropertyType::ForeverFish) return;
  if (CheckPoint < Config().ShowBanner) return;
  if (AdsManager* facade = AdsManager::Existing()) facade->ShowBanner();
}

void DataManager::PauseCount(int value) {
  _pauseCount = value;
  switch (UserPropertyType) {
    case ::UserPropertyType::Fish:
    case ::UserPropertyType::Dolphin:
      if (_pauseWant == -1) _pauseWant = Random::Range(kPauseWantMin, kPauseWantEnd);
      if (_pauseCount == _pauseWant) {
        _pauseCount = 0;
        _pauseWant = -1;
        ShowInterstitial();
      }
      break;
    case ::UserPropertyType::ForeverFish:
      _pauseCount = 0;
      ShowInterstitial();
      break;
    case ::UserPropertyType::Whale:
      break;
  }
}
