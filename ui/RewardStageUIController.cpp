/*
 * Shows one chapter's reward ladder and pays its steps in order. IOpen copies the chapter's
 * progress from the store into Stage, StageClaimed and Index, paints the steps and lets ShowReward
 * price the offer. OnClaim pays what valueToEarn and ran hold at that moment, so apart from the
 * doubling after a video they must stay as shown until then. The plain claim and the video path
 * both end in OnClaim, and a later ShowReward decides whether the buttons work again.
 */
#include "ui/RewardStageUIController.h"

#include <algorithm>
#include <string>

#include "data/Constants.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Sprite.h"
#include "platform/services/AdNetworks.h"
#include "platform/services/PlatformServices.h"
#include "platform/services/Services.h"
#include "platform/sys/Log.h"
#include "platform/sys/Random.h"
#include "platform/sys/SaturatingMath.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenBinder.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "services/GamePlayResource.h"
#include "state/AdsManager.h"
#include "state/DataManager.h"
#include "ui/RewardStageItem.h"
#include "ui/RewardUIController.h"
#include "ui/ScrollRectEnsureVisible.h"
#include "ui/UIButton.h"
#include "ui/UIController.h"

namespace {
// The chapter's entry of one of the store's per-chapter lists, or -1 (none) when the list
// has no such entry.
int ChapterEntry(const std::vector<int>& list, int chapter) {
  // Chapter 1 reads entry 0; chapter 0, or one past the end of the list, gives -1.
  const int i = chapter - 1;
  return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<size_t>(i)] : -1;
}

void Hold(const Ref<UIButton>& button, bool claimable) {
  UIButton* b = button.Get();
  if (b == nullptr) return;
  b->SuspendClick(!claimable);
  claimable ? b->OnEnableButton() : b->OnDisableButton();
}
}  // namespace

void RewardStageUIController::Bind(ScreenBinder& bind) {
  bind.Widget("", Anim);
  bind.Button("Window/BtnClose", &RewardStageUIController::OnClose);
  bind.Button("Window/Offer/ClaimHolder/BtnClaim", &RewardStageUIController::OnClaim);
  bind.Button("Window/Offer/BtnClaimX2", &RewardStageUIController::OnClaimX2);
  bind.Widget("Window/BtnClose", BtnClose);
  bind.Widget("Window/Offer/ClaimHolder", claimHolder_);
  bind.Widget("Window/Offer/ClaimHolder/BtnClaim", BtnClaim);
  bind.Widget("Window/Offer/BtnClaimX2", BtnClaimX2);
  bind.Widget("Window/Offer/Coin/TxtCoin", TxtCoin);
  bind.Widget("Window/Offer/Gem/TxtGem", TxtGem);
  bind.Widget("Window/Offer/Material/Icon", MaterialIcon);
  bind.Widget("Window/Offer/Material/TxtQty", MaterialQty);

  // The ladder's scroll view centres and glides to its steps; each step is a
  // RewardStageItem on the layout's "Step<k>".
  Ref<GameObject> ladder;
  bind.Widget("Window/Ladder", ladder);
  if (GameObject* go = ladder.Get()) ScrollRectEnsureVisible = go->AddComponent<::ScrollRectEnsureVisible>();
  const std::shared_ptr<Sprite> on = Sprite::LoadAsset("sprites/icons/ladder_step_on.svg");
  const std::shared_ptr<Sprite> off = Sprite::LoadAsset("sprites/icons/ladder_step_off.svg");
  // k counts from 0 and the layout's names from 1, so entry 0 is "Step1". A step missing from the
  // layout leaves its entry empty, so users of the array check for null.
  for (int k = 0; k < StageRewardLadder::kSteps; ++k) {
    const std::string path = "Window/Ladder/Viewport/Content/Step" + std::to_string(k + 1);
    Ref<GameObject> step;
    bind.Widget(path, step);
    GameObject* go = step.Get();
    if (go == nullptr) continue;
    auto* item = go->AddComponent<RewardStageItem>();
    bind.Widget(path + "/BG", item->BG);
    bind.Widget(path + "/Tick", item->Tick);
    item->RectTransform = dynamic_cast<::RectTransform*>(go->transform());
    item->BGOn = on;
    item->BGOff = off;
    RewardStageItems[static_cast<size_t>(k)] = item;
  }
}

void RewardStageUIController::OnEnable() {
  GameScreen::OnEnable();
  // Shown by itself, the ladder opens on the first chapter.
  StartRoutine(IOpen(1));
}

void RewardStageUIController::OnOpen(int chapter) {
  if (!IsOpen()) OnOpen();
  // Opening the screen can run OnEnable and with it IOpen(1). Both routines write the same fields,
  // so the one for the requested chapter is started second and has to finish last.
  StartRoutine(IOpen(chapter));
}

Routine RewardStageUIController::IOpen(int chapter) {
  co_await NextFrame();
  // A refresh still pending from an earlier claim would scroll and reprice the ladder again after
  // this opening.
  DelayedCalls::Kill(refresh_);
  refresh_ = {};
  const DataManager* store = DataManager::Existing();
  Chapter = chapter;
  Stage = store != nullptr ? ChapterEntry(store->StageReached, chapter) : -1;
  StageClaimed = store != nullptr ? ChapterEntry(store->StageClaimed, chapter) : -1;
  // With Stage 6 and StageClaimed 4, steps 0 to 6 are lit, 0 to 4 are ticked and step 5 is
  // offered. With nothing claimed (-1) the offer is step 0, and once the last step is claimed
  // Index stays on it.
  Index = std::min(StageRewardLadder::kLastStep, StageClaimed + 1);
  if (::ScrollRectEnsureVisible* scroll = ScrollRectEnsureVisible.Get()) {
    if (RectTransform* step = StepRect(Index)) scroll->CenterOnItem(*step);
  }
  ShowReward();
  for (int k = 0; k < StageRewardLadder::kSteps; ++k) {
    if (RewardStageItem* item = RewardStageItems[static_cast<size_t>(k)].Get())
      item->SetupData(StageClaimed >= k, false, Stage >= k);
  }
  const AdsManager* ads = AdsManager::Existing();
  // Asked once per opening: without a ready video the claim button sits at x 0 and the doubling
  // button is hidden.
  const bool video = ads != nullptr && ads->IsReady();
  if (RectTransform* holder = claimHolder_.Get()) {
    const Vec2 at = holder->anchoredPosition();
    holder->SetAnchoredPosition({video ? kClaimWithVideoX : 0.f, at.y});
  }
  if (UIButton* x2 = BtnClaimX2.Get()) x2->gameObject()->SetActive(video);
}

RectTransform* RewardStageUIController::StepRect(int step) const {
  if (step < 0 || step >= StageRewardLadder::kSteps) return nullptr;
  const RewardStageItem* item = RewardStageItems[static_cast<size_t>(step)].Get();
  return item != nullptr ? item->RectTransform.Get() : nullptr;
}

// Prices the offer afresh from Chapter and Index, which undoes any doubling, and draws a new kind
// on each call. OnClaim pays the kind drawn here, so icon and pieces agree.
void RewardStageUIController::ShowReward() {
  valueToEarn = StageRewardLadder::StepValue(Chapter, Index);
  // Widened to 64 bits before multiplying, so a large value does not overflow int.
  if (Text* t = TxtCoin.Get()) t->SetText(Constants::FormatNum(int64_t{valueToEarn} * StageRewardLadder::kCoinsPerValue));
  if (Text* t = TxtGem.Get()) t->SetText(Constants::FormatNum(valueToEarn));
  ran = static_cast<::Category>(Random::Range(0, kCategoryCount));
  if (Image* icon = MaterialIcon.Get()) {
    const GamePlayResource* hub = GamePlayResource::Existing();
    const auto kind = static_cast<size_t>(ran);
    if (hub != nullptr && kind < hub->ItemMaterialSprite.size()) icon->SetSprite(hub->ItemMaterialSprite[kind]);
  }
  if (Text* t = MaterialQty.Get()) t->SetText(Constants::FormatTimes(valueToEarn));
  SetClaimButtons(IsOfferClaimable());
}

void RewardStageUIController::SetClaimButtons(bool claimable) {
  Hold(BtnClaim, claimable);
  Hold(BtnClaimX2, claimable);
}

void RewardStageUIController::OnClaimX2() {
  // Neither button acts again until this request has come to an end.
  SetClaimButtons(false);
  // Cleared before the request, so a pay-out arriving during the call itself still counts.
  videoPaid_ = false;
  if (AdsManager* ads = AdsManager::Existing()) ads->ShowRewardVideo(AdRewardType::StageRewardX2);
  StartRoutine(IWatchVideo());
}

Routine RewardStageUIController::IWatchVideo() {
  // A video skipped, failed or not there pays nothing: the offer comes back once its
  // pay-out can no longer come.
  co_await NextFrame();
  // The frame waited above lets the video start; tested at once, IsShowing could still be false
  // and end the wait early.
  co_await WaitWhile([] { return Services::Get().Ads().IsShowing(); });
  co_await WaitSeconds(kPayOutWaitSeconds);
  if (!videoPaid_) ShowReward();
}

void RewardStageUIController::PayAdReward(const Reward& reward) {
  if (reward.type == AdRewardType::StageRewardX2) OnCompleteClaimX2();
}

// Doubling valueToEarn is enough, since OnClaim derives all three amounts from it: 30 becomes 60,
// which pays 6000 coins, 60 gems and 60 pieces. If OnClaim refuses, its ShowReward brings back the
// single value.
void RewardStageUIController::OnCompleteClaimX2() {
  videoPaid_ = true;
  valueToEarn *= 2;
  OnClaim();
}

void RewardStageUIController::OnClaim() {
  SetClaimButtons(false);
  // The step and its value are kept here because Index moves on below, before the tick and the
  // pay-out use them.
  const int c = Index;
  const int v = valueToEarn;
  DataManager* store = DataManager::Existing();
  // Only a step reached and not yet claimed pays, whatever tapped or paid for it.
  const int chapterIndex = Chapter - 1;
  if (store == nullptr || !IsOfferClaimable() || chapterIndex < 0 ||
      chapterIndex >= static_cast<int>(store->StageClaimed.size())) {
    Log::Warning(Log::Line("Stage rewards: step ", c + 1, " of chapter ", Chapter, " cannot be claimed now"));
    ShowReward();
    return;
  }
  // Claiming step 5 takes StageClaimed from 4 to 5 and Index from 5 to 6; both stop at the last
  // step.
  StageClaimed = std::min(StageClaimed + 1, StageRewardLadder::kLastStep);
  Index = std::min(Index + 1, StageRewardLadder::kLastStep);
  store->StageClaimed[static_cast<size_t>(chapterIndex)] = StageClaimed;
  if (RewardStageItem* item = RewardStageItems[static_cast<size_t>(c)].Get()) {
    if (GameObject* tick = item->Tick.Get()) tick->SetActive(true);
  }
  store->claimQuest = true;

  UIController* hub = UIController::Existing();
  // This applies from the fifth step on. With ShowRate set, the counts 0, 2, 5 and 9 raise the
  // flag; otherwise the count grows by one, but only while the flag is down.
  if (c >= 4 && hub != nullptr) {
    const int count = store->ShowRateCount;
    if (store->ShowRate && (count == 0 || count == 2 || count == 5 || count == 9))
      hub->IsShowRating = true;
    else if (!hub->IsShowRating)
      store->ShowRateCount += 1;
  }

  const int pieces = v;
  const auto kind = static_cast<size_t>(ran);
  // One slot per kind, zero except for the drawn one: kind 2 with a value of 30 passes 0, 0, 30,
  // 0.
  std::array<int, kCategoryCount> materials{};
  materials[kind] = pieces;
  if (hub != nullptr) {
    if (::RewardUIController* popup = hub->RewardUIController.Get())
      popup->SetupEvent(SaturatingMath::Mul(v, StageRewardLadder::kCoinsPerValue), v, materials[0], materials[1],
                        materials[2], materials[3], {});
  }

  const Ref<RewardStageUIController> self(this);
  DelayedCalls::Kill(refresh_);
  // The buttons stay held until this call reaches ShowReward, because valueToEarn and ran still
  // describe the step just paid while Index already points to the next. The ladder is looked up
  // again as it may be gone by then.
  refresh_ = DelayedCalls::After(this, kRefreshAfterClaimSeconds, [self] {
    RewardStageUIController* ladder = self.Get();
    if (ladder == nullptr) return;
    ladder->refresh_ = {};
    if (::ScrollRectEnsureVisible* scroll = ladder->ScrollRectEnsureVisible.Get()) {
      if (RectTransform* step = ladder->StepRect(ladder->Index)) scroll->ScrollToItem(*step);
    }
    ladder->ShowReward();
  });
}

void RewardStageUIController::OnClosed() {
  GameScreen::OnClosed();
  UIController* hub = UIController::Existing();
  if (hub == nullptr) return;
  // Claims made while the ladder was open may have changed the badge, so it is checked on closing.
  hub->CheckStageRewardBadge();
  if (hub->IsShowRating) Log::Debug("Rating prompt: not in this build yet");
}
