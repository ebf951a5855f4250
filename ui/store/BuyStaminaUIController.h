#pragma once
// The stamina dialog: 10 stamina for a rewarded video, or 100 for 50 gems (stamina may pass
// 100). Opened when a battle needs more stamina than the player has and by the currency
// bar's stamina button. Its close gives the menu's Play button back.
//
// It pays the stamina video (reward type 10): the ads facade adds the stamina itself and
// has this dialog close and fly a stamina icon from the watch button.
#include "platform/core/Ref.h"
#include "state/AdRewardPayer.h"
#include "ui/GameScreen.h"

class Animator;
class UIButton;

class BuyStaminaUIController : public GameScreen, public AdRewardPayer {
 public:
  static constexpr const char* kLayout = "buy_stamina";
  static constexpr int kGemPrice = 50;
  static constexpr int kStaminaForGems = 100;

  Ref<Animator> Anim;
  Ref<UIButton> BtnWatch;
  Ref<UIButton> BtnBuy;
  Ref<UIButton> BtnClose;

  void OnOpen() override { GameScreen::OnOpen(); }
  void OnBtnWatch();
  void OnBtnBuy();
  bool OpenWhenLoaded() const override { return false; }

  bool PaysAdReward(AdRewardType type) const override { return type == AdRewardType::Stamina; }
  void PayAdReward(const Reward& reward) override;

 protected:
  void Bind(ScreenBinder& bind) override;
  void OnClosed() override;
};
