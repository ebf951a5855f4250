#pragma once
// The stage-reward ladder: twenty steps of a chapter, one per checkpoint cleared there. The
// offered step is the one after the last claimed; it can be claimed once it is reached,
// for v x 100 coins, v gems and v pieces of a kind drawn when it is shown, or doubled by a
// rewarded video (reward type 8). Both claim buttons are held from the moment either is
// tapped, and a claim pays only a step that is reached and not yet claimed.
#include <array>

#include "data/enums/Category.h"
#include "platform/core/DelayedCalls.h"
#include "platform/core/Ref.h"
#include "platform/core/RefVisitor.h"
#include "platform/core/Routine.h"
#include "state/AdRewardPayer.h"
#include "ui/GameScreen.h"
#include "ui/StageRewardLadder.h"

class Animator;
class GameObject;
class Image;
class RectTransform;
class RewardStageItem;
class ScrollRectEnsureVisible;
class Text;
class UIButton;

class RewardStageUIController : public GameScreen, public AdRewardPayer {
 public:
  static constexpr const char* kLayout = "reward_stage";
  static constexpr float kClaimWithVideoX = -180;  // the claim button's place beside the video button
  static constexpr double kRefreshAfterClaimSeconds = 1;
  // How long after a video closes its pay-out may still come (1 s, five frames, 0.1 s).
  static constexpr double kPayOutWaitSeconds = 1.5;

  Ref<Animator> Anim;
  Ref<::ScrollRectEnsureVisible> ScrollRectEnsureVisible;
  std::array<Ref<RewardStageItem>, StageRewardLadder::kSteps> RewardStageItems;
  Ref<UIButton> BtnClaim, BtnClose, BtnClaimX2;
  Ref<Text> TxtCoin, TxtGem;
  // The piece counter: its kind's icon and "x N".
  Ref<Image> MaterialIcon;
  Ref<Text> MaterialQty;
  int Chapter = 1;
  int Stage = -1;
  int StageClaimed = -1;
  int Index = 0;
  int IndexS = 0;  // kept with the record; nothing reads it
  int valueToEarn = 0;
  ::Category ran = ::Category::Helmet;

  // Opens the ladder of the 1-based chapter (a frame later, as every opening does).
  void OnOpen(int chapter);
  void OnOpen() override { GameScreen::OnOpen(); }
  void OnClaim();
  void OnClaimX2();
  void OnCompleteClaimX2();
  bool OpenWhenLoaded() const override { return false; }

  // The video's pay-out (AdRewardPayer, type 8).
  bool PaysAdReward(AdRewardType type) const override { return type == AdRewardType::StageRewardX2; }
  void PayAdReward(const Reward& reward) override;

  // Whether the offered step can be claimed now.
  bool IsOfferClaimable() const { return StageRewardLadder::IsClaimable(Index, Stage, StageClaimed); }

  void VisitRefs(RefVisitor& v) override {
    v(Anim), v(ScrollRectEnsureVisible), v(RewardStageItems), v(BtnClaim), v(BtnClose), v(BtnClaimX2);
    v(TxtCoin), v(TxtGem), v(MaterialIcon), v(MaterialQty), v(claimHolder_);
  }
  void OnCloned(const CloneMap& /*map*/) override { refresh_ = {}; }

 protected:
  void Bind(ScreenBinder& bind) override;
  void OnEnable() override;
  void OnClosed() override;

 private:
  Routine IOpen(int chapter);
  Routine IWatchVideo();
  void ShowReward();
  void SetClaimButtons(bool claimable);
  RectTransform* StepRect(int step) const;

  Ref<RectTransform> claimHolder_;
  DelayedCallHandle refresh_;
  bool videoPaid_ = false;
};
