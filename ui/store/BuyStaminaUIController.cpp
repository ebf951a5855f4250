/*
 * Offers stamina for gems or for watching a video. OnBtnBuy pays, adds the stamina and closes at
 * once; OnBtnWatch only asks for the video, and PayAdReward closes the dialog once the reward is
 * due. Both ways end in OnClosed, which gives the main screen and the map their clicks back.
 */
#include "ui/store/BuyStaminaUIController.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/services/PlatformServices.h"
#include "platform/services/Services.h"
#include "platform/ui/Animator.h"
#include "platform/ui/ScreenBinder.h"
#include "state/AdsManager.h"
#include "state/DataManager.h"
#include "ui/CampaignUIController.h"
#include "ui/ChapCampaign.h"
#include "ui/UIButton.h"
#include "ui/UIController.h"
#include "ui/store/BuyGemUIController.h"

namespace {
Vec2 PositionOf(const Ref<UIButton>& button) {
  const UIButton* b = button.Get();
  // A missing button yields the zero position, so the stamina effect still has a starting point.
  return b != nullptr ? b->transform()->position() : Vec2{};
}
}  // namespace

void BuyStaminaUIController::Bind(ScreenBinder& bind) {
  bind.Button("Window/Video/BtnWatch", &BuyStaminaUIController::OnBtnWatch);
  bind.Button("Window/Gems/BtnBuy", &BuyStaminaUIController::OnBtnBuy);
  bind.Button("Window/BtnClose", &BuyStaminaUIController::OnClose);
  bind.Widget("", Anim);
  bind.Widget("Window/Video/BtnWatch", BtnWatch);
  bind.Widget("Window/Gems/BtnBuy", BtnBuy);
  bind.Widget("Window/BtnClose", BtnClose);
}

void BuyStaminaUIController::OnBtnWatch() {
  // Logged before the video is requested, so the event counts taps, not videos watched.
  Services::Get().Events().LogEvent("Stamina", "type", "WatchAd");
  if (AdsManager* ads = AdsManager::Existing()) ads->ShowRewardVideo(AdRewardType::Stamina);
}

void BuyStaminaUIController::OnBtnBuy() {
  DataManager* store = DataManager::Instance();
  UIController* hub = UIController::Existing();
  // Short of gems, the player is sent to the gem packs and this dialog stays open behind them.
  if (store->Gem < kGemPrice) {
    if (::BuyGemUIController* gems = hub != nullptr ? hub->BuyGemUIController.Get() : nullptr) gems->OnOpen(kGemPrice);
    return;
  }
  Services::Get().Events().LogEvent("Stamina", "type", "UsingGem");
  store->Gem_(store->Gem - kGemPrice);
  if (hub != nullptr) hub->SpawnStamina(PositionOf(BtnBuy));
  // Adds to the current amount through the setter overload of the same name, so stamina already
  // held is kept.
  store->Stamina(store->Stamina() + kStaminaForGems);
  OnClose();
}

void BuyStaminaUIController::PayAdReward(const Reward& /*reward*/) {
  OnClose();
  // The effect starts at the watch button, as the purchase starts it at the buy button.
  if (UIController* hub = UIController::Existing()) hub->SpawnStamina(PositionOf(BtnWatch));
}

void BuyStaminaUIController::OnClosed() {
  GameScreen::OnClosed();
  // Play, or the map's checkpoint that opened the dialog, was held while it was up.
  UIController* hub = UIController::Existing();
  if (hub == nullptr) return;
  // Releases the play button and each map node, whichever of them opened the dialog, so nothing
  // has to remember the opener.
  if (UIButton* play = hub->btnPlay.Get()) play->SuspendClick(false);
  if (CampaignUIController* map = hub->CampaignUIController.Get())
    for (const Ref<ChapCampaign>& node : map->ChapCampaigns)
      if (ChapCampaign* n = node.Get()) n->Unsuspend();
}
