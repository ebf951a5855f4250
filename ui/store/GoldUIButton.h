#pragma once
// A coin offer of the shop's coin page (and of the daily market): a paid offer exchanges
// gems for coins after a confirmation; the free offer hands out coins after a rewarded video
// (type 3, paid through the shop) and then rests for 120 s with a countdown on its label.
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/RefVisitor.h"
#include "platform/core/Routine.h"
#include "ui/UIButton.h"

class GoldUIButton : public UIButton {
 public:
  bool isFree = false;
  Ref<GameObject> TextOnn;   // the ready look's label
  Ref<GameObject> TextOfff;  // the resting look's label
  int CoinEarn = 0;
  int GemCost = 0;
  bool IsBM = false;

  void OnClick();
  void EarnCoin();
  // The ready or resting look; `startCountdown` starts the label's countdown while resting.
  void CheckButton(bool startCountdown);

  void VisitRefs(RefVisitor& v) override {
    UIButton::VisitRefs(v);
    v(TextOnn);
    v(TextOfff);
  }
  void OnCloned(const CloneMap& map) override {
    UIButton::OnCloned(map);
    countdown_ = {};
  }

 protected:
  void Awake() override;

 private:
  Routine ICountdown();
  void Exchange();

  RoutineHandle countdown_;
};
