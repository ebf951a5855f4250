/*
 * Runs the piggy bank screen over the bank record that DataManager holds, with PiggyBank deciding
 * whether it can be broken and how full it is. Opening starts IOpen, which fills the widgets and,
 * if a countdown is pending, starts ICountdown to refresh the time once a second. A claim goes
 * through the store's purchase callback to GrantPiggyBank, which hands over the gems and closes
 * the screen. Both ResetData and GrantPiggyBank empty the record, the one when time is up, the
 * other after payment.
 */
#include "ui/store/PiggyBankUIController.h"

#include <string>

#include "data/Constants.h"
#include "platform/core/GameObject.h"
#include "platform/render/Sprite.h"
#include "platform/services/PlatformServices.h"
#include "platform/services/PurchaseStore.h"
#include "platform/services/Services.h"
#include "platform/sys/Log.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScreenBinder.h"
#include "platform/ui/Text.h"
#include "state/DataManager.h"
#include "store/PiggyBank.h"
#include "ui/CountdownText.h"
#include "ui/RewardUIController.h"
#include "ui/UIButton.h"
#include "ui/UIController.h"
#include "ui/store/RewardPopup.h"

void PiggyBankUIController::Bind(ScreenBinder& bind) {
  bind.Widget("", Anim);
  bind.Button("Window/BtnClose", &PiggyBankUIController::OnClose);
  bind.Widget("Window/BtnClose", BtnClose);
  bind.Button("Window/BtnClaim", &PiggyBankUIController::OnClaim);
  bind.Widget("Window/BtnClaim", BtnClaim);
  bind.Widget("Window/Pig", Pig);
  bind.Widget("Window/Bar/PrgGem", PrgGem);
  bind.Widget("Window/Bar/TxtGemCollected", TxtGemCollected);
  bind.Widget("Window/TimeleftZone", TimeleftZone);
  bind.Widget("Window/TimeleftZone/TxtTimeLeft", TxtTimeLeft);
}

void PiggyBankUIController::Awake() {
  GameScreen::Awake();
  PigOn = Sprite::LoadAsset("sprites/icons/piggy_on.svg");
  PigOff = Sprite::LoadAsset("sprites/icons/piggy_off.svg");
}

void PiggyBankUIController::OnOpen() {
  GameScreen::OnOpen();
  // Drops routines left from an earlier opening, so that a reopened screen does not run two
  // countdowns.
  StopAllRoutines();
  countdown_ = {};
  StartRoutine(IOpen());
}

Routine PiggyBankUIController::IOpen() {
  if (GameObject* zone = TimeleftZone.Get()) zone->SetActive(false);
  co_await NextFrame();
  PiggyBankData& bank = DataManager::Instance()->PiggyBankData;
  if (Text* t = TxtGemCollected.Get()) t->SetText(Constants::FormatNum(bank.GemCollected));
  // May start the countdown, so it has to run before TimeToRestart is read.
  PiggyBank::StartCountdownIfDue(bank);
  // Zero counts as pending too: ICountdown then empties the bank on its first pass. A negative
  // value means no countdown, and the zone stays hidden.
  if (bank.TimeToRestart >= 0) {
    if (GameObject* zone = TimeleftZone.Get()) zone->SetActive(true);
    countdown_ = StartRoutine(ICountdown());
  }
  if (Image* bar = PrgGem.Get()) bar->SetFillAmount(PiggyBank::Fill(bank));
  SetClaimable(PiggyBank::CanBreak(bank));
}

// Keeps three things in step: the button's look, whether it takes taps, and the pig's picture.
void PiggyBankUIController::SetClaimable(bool claimable) {
  if (UIButton* claim = BtnClaim.Get()) {
    if (claimable)
      claim->OnEnableButton();
    else
      claim->OnDisableButton();
    claim->SuspendClick(!claimable);
  }
  if (Image* pig = Pig.Get()) pig->SetSprite(claimable ? PigOn : PigOff);
}

Routine PiggyBankUIController::ICountdown() {
  for (;;) {
    const int left = DataManager::Instance()->PiggyBankData.TimeToRestart;
    // The tick that sees the countdown at 0 empties the bank.
    if (left == 0) {
      ResetData();
      co_return;
    }
    // Run out unseen (the menu's display or time away took it past 0): nothing to count.
    if (left < 0) {
      if (GameObject* zone = TimeleftZone.Get()) zone->SetActive(false);
      countdown_ = {};
      co_return;
    }
    if (Text* t = TxtTimeLeft.Get()) t->SetText(CountdownText::Short(left));
    co_await WaitSeconds(1);
  }
}

void PiggyBankUIController::ResetData() {
  StopAllRoutines();
  countdown_ = {};
  PiggyBank::Empty(DataManager::Instance()->PiggyBankData);
  if (GameObject* zone = TimeleftZone.Get()) zone->SetActive(false);
  // The widgets are set to their empty state directly, since IOpen reads the bank only on opening.
  if (Text* t = TxtGemCollected.Get()) t->SetText("0");
  if (Image* bar = PrgGem.Get()) bar->SetFillAmount(0);
  SetClaimable(false);
}

void PiggyBankUIController::OnClaim() {
  if (!PiggyBank::CanBreak(DataManager::Instance()->PiggyBankData)) return;
  // Blocks a second tap while the purchase is pending. An outcome other than Purchased goes back
  // through SetClaimable, which lifts the block if the bank can still be broken.
  if (UIButton* claim = BtnClaim.Get()) claim->SuspendClick(true);
  // The callback may outlive the screen, so it holds a Ref and checks it before use instead of
  // capturing this.
  const Ref<PiggyBankUIController> self(this);
  Services::Get().Store().Purchase(kProduct, [self](const PurchaseStore::Result& result) {
    PiggyBankUIController* screen = self.Get();
    if (result.outcome != PurchaseStore::Outcome::Purchased) {
      if (result.outcome == PurchaseStore::Outcome::Failed)
        Log::Warning("Piggy bank: the purchase failed: " + result.message);
      if (screen != nullptr) screen->SetClaimable(PiggyBank::CanBreak(DataManager::Instance()->PiggyBankData));
      return;
    }
    if (screen == nullptr) {
      Log::Error("Piggy bank: paid while no piggy-bank screen is in the scene; nothing was handed out");
      return;
    }
    screen->GrantPiggyBank();
  });
}

void PiggyBankUIController::GrantPiggyBank() {
  DataManager* store = DataManager::Instance();
  // Copied first because Empty runs below and the reward must carry the full balance.
  const int balance = store->PiggyBankData.GemCollected;
  UIController* hub = UIController::Existing();
  if (RewardUIController* popup = hub != nullptr ? hub->RewardUIController.Get() : nullptr)
    popup->SetupEvent(0, balance, 0, 0, 0, 0, {});
  else  // paid for: never lost, even unseen
    RewardPopup::Credit(RewardBundle{0, balance, {}, {}});
  PiggyBank::Empty(store->PiggyBankData);
  store->CheckQuestAndIncrease("BUY_PIGGY_BANK", 1);
  OnClose();
}

void PiggyBankUIController::OnClosed() {
  GameScreen::OnClosed();
  if (UIController* hub = UIController::Existing()) hub->CheckPigData(false);
}
