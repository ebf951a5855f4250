/*
 * Offers a revive for a video or for gems while a countdown runs, and hands over to the
 * lost-battle panel when it runs out. SetupData opens the offer, picks the buttons and starts
 * IStartCountDown; both payments end in OnRevive, which closes the screen and revives the hero.
 * offerOpen_ decides whether a payment still counts, and waitingForVideo_ holds the countdown
 * still. OnClose resets both and stops the routine, so each way out ends the offer.
 */
#include "ui/battle/ReviveUIController.h"

#include <string>

#include "battle/PlayerController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/sys/Log.h"
#include "platform/ui/ScreenBinder.h"
#include "platform/ui/Text.h"
#include "state/AdsManager.h"
#include "state/DataManager.h"
#include "ui/UIButton.h"
#include "ui/UIController.h"
#include "ui/battle/GameOverUIController.h"
#include "ui/store/BuyGemUIController.h"

namespace {
// Revive prices in gems; the first also applies to any segment GemCostFor has no case for.
constexpr int kGemsFish = 10;
constexpr int kGemsDolphin = 20;
constexpr int kGemsWhale = 30;

void SetText(const Ref<Text>& text, const std::string& value) {
  if (Text* t = text.Get()) t->SetText(value);
}

void ShowButton(const Ref<UIButton>& button, bool shown) {
  if (UIButton* b = button.Get()) b->gameObject()->SetActive(shown);
}

void Enable(const Ref<UIButton>& button) {
  if (UIButton* b = button.Get()) {
    b->SuspendClick(false);
    b->OnEnableButton();
  }
}
}  // namespace

void ReviveUIController::Bind(ScreenBinder& bind) {
  bind.Button("Window/Buttons/BtnWatch", &ReviveUIController::OnBtnWatch);
  bind.Button("Window/Buttons/BtnGem", &ReviveUIController::OnBtnGem);
  // Both gem buttons share one handler, since they sell the same revive: BtnGem stands beside the
  // video button, BtnGem2 stands alone.
  bind.Button("Window/Buttons/BtnGem2", &ReviveUIController::OnBtnGem);
  bind.Widget("Window/Buttons/BtnWatch", BtnWatch);
  bind.Widget("Window/Buttons/BtnGem", BtnGem);
  bind.Widget("Window/Buttons/BtnGem2", BtnGem2);
  bind.Widget("Window/Buttons/BtnGem/TxtReviveCost", TxtReviveCost);
  bind.Widget("Window/Buttons/BtnGem2/TxtReviveCost2", TxtReviveCost2);
  bind.Widget("Window/Clock/TxtSecond", TxtSecond);
}

int ReviveUIController::GemCostFor(UserPropertyType segment) {
  switch (segment) {
    case UserPropertyType::Dolphin: return kGemsDolphin;
    case UserPropertyType::Whale: return kGemsWhale;
    default: return kGemsFish;
  }
}

void ReviveUIController::SetupData() {
  DataManager* store = DataManager::Instance();
  OnOpen();
  offerOpen_ = true;
  waitingForVideo_ = false;
  if (AdsManager* ads = AdsManager::Existing()) ads->HideBanner();
  // All three are hidden first, so buttons from an earlier offer cannot remain beside this one's
  // choice.
  ShowButton(BtnWatch, false);
  ShowButton(BtnGem, false);
  ShowButton(BtnGem2, false);

  const UserPropertyType segment = store->UserPropertyType;
  GemCost = GemCostFor(segment);
  SetText(TxtReviveCost, std::to_string(GemCost));
  SetText(TxtReviveCost2, std::to_string(GemCost));
  Enable(BtnGem);
  Enable(BtnGem2);

  const AdsManager* ads = AdsManager::Existing();
  const bool videoReady = ads != nullptr && ads->IsReady();
  // A Dolphin with a video ready gets both choices at a SkipReviveCount of 0 and gems alone from 1
  // on. A Whale gets gems alone in any case, and other segments do so just when no video is ready.
  const bool gemOnly = segment == UserPropertyType::Whale || !videoReady ||
                       (segment == UserPropertyType::Dolphin && store->SkipReviveCount() > 0);
  if (gemOnly) {
    ShowButton(BtnGem2, true);
  } else {
    ShowButton(BtnWatch, true);
    ShowButton(BtnGem, true);
  }

  // A countdown left from an earlier offer would otherwise run beside the new one and could end it
  // early.
  if (CStartCountDown) StopRoutine(CStartCountDown);
  CStartCountDown = StartRoutine(IStartCountDown());
}

// Read from the button's own state, so it holds once SetupData has chosen the buttons; a missing
// button gives false.
bool ReviveUIController::IsGemOnly() const {
  const UIButton* gem2 = BtnGem2.Get();
  return gem2 != nullptr && gem2->gameObject()->activeSelf();
}

void ReviveUIController::ShowSeconds(int seconds) {
  secondsShown_ = seconds;
  SetText(TxtSecond, std::to_string(seconds));
}

Routine ReviveUIController::IStartCountDown() {
  // Zero is shown for a full second too, so a start of 5 would last six seconds.
  for (int seconds = kCountdownFrom; seconds >= 0; --seconds) {
    ShowSeconds(seconds);
    // One second of scaled time (nothing moves at time scale 0), none of it while the
    // video the player asked for is on.
    double left = 1.0;
    // The small margin absorbs rounding: ten steps of 0.1 can leave a tiny remainder that would
    // otherwise cost another frame.
    while (left > 1e-6) {
      co_await NextFrame();
      if (!waitingForVideo_) left -= Time::deltaTime();
    }
  }
  // Cleared before OnClose, which would otherwise stop the very routine that is running and still
  // has the result to open.
  CStartCountDown = {};
  offerOpen_ = false;
  DataManager* store = DataManager::Instance();
  // Goes on counting but does not start the count: 0 stays 0, 1 becomes 2. The first step comes
  // from a watched video in IDoneWatch.
  if (store->SkipReviveCount() > 0) store->SkipReviveCount(store->SkipReviveCount() + 1);
  OnClose();
  UIController* hub = UIController::Existing();
  if (::GameOverUIController* result = hub != nullptr ? hub->GameOverUIController.Get() : nullptr)
    result->SetupEvent(true);
}

void ReviveUIController::OnBtnWatch() {
  if (!offerOpen_ || waitingForVideo_) return;
  AdsManager* ads = AdsManager::Existing();
  if (ads == nullptr) return;
  // Set before the request, because a refusal can arrive during the call; set afterwards, it would
  // undo that answer and freeze the countdown.
  waitingForVideo_ = true;
  // When no video can show the facade says so at once, and the countdown goes on.
  ads->ShowRewardVideo(AdRewardType::Revive);
}

void ReviveUIController::AdRewardNotPaid(AdRewardType /*type*/) { waitingForVideo_ = false; }

void ReviveUIController::PayAdReward(const Reward& /*reward*/) { OnDoneWatch(); }

void ReviveUIController::OnDoneWatch() {
  if (!offerOpen_) {
    // The countdown ran out (the battle is lost) or the attempt was abandoned.
    Log::Info("Revive: the video paid after the offer had ended; nothing happens");
    return;
  }
  StartRoutine(IDoneWatch());
}

Routine ReviveUIController::IDoneWatch() {
  for (int i = 0; i < 3; ++i) co_await NextFrame();
  // Checked again because the offer may have closed during the three frames. The countdown cannot
  // have ended it while waitingForVideo_ is still set.
  if (!offerOpen_) co_return;
  DataManager* store = DataManager::Instance();
  store->SkipReviveCount(store->SkipReviveCount() + 1);
  OnRevive();
}

void ReviveUIController::OnBtnGem() {
  if (!offerOpen_) return;
  DataManager* store = DataManager::Instance();
  // An exact balance is enough: 20 gems pay a cost of 20 and leave 0.
  if (store->Gem < GemCost) {
    // The offer waits, stopped, under the gem packs window; its close gives the time back.
    Time::SetTimeScale(0);
    UIController* hub = UIController::Existing();
    if (::BuyGemUIController* gems = hub != nullptr ? hub->BuyGemUIController.Get() : nullptr) gems->OnOpen(GemCost);
    return;
  }
  // The plain balance: no spending report, no refresh of the currency texts.
  store->Gem -= GemCost;
  OnRevive();
}

void ReviveUIController::OnRevive() {
  DataManager::Instance()->ShowBanner();
  // Closing first ends the offer and its countdown, so the revived battle cannot still be declared
  // lost by it.
  OnClose();
  if (PlayerController* hero = PlayerController::Existing()) hero->Revive();
}

void ReviveUIController::OnClose() {
  offerOpen_ = false;
  waitingForVideo_ = false;
  // The handle is already empty when the countdown itself calls this, so the stop is skipped then.
  if (CStartCountDown) StopRoutine(CStartCountDown);
  CStartCountDown = {};
  GameScreen::OnClose();
}
