#pragma once
// The piggy bank: its balance, a bar full at 1000, and the 48-hour countdown that empties it.
// From 600 gems it can be broken open, paid through the purchase sheet; the whole balance
// then goes to the reward popup, credited when that closes.
#include <memory>

#include "platform/core/Ref.h"
#include "platform/core/RefVisitor.h"
#include "platform/core/Routine.h"
#include "ui/GameScreen.h"

class Animator;
class GameObject;
class Image;
class Sprite;
class Text;
class UIButton;

class PiggyBankUIController : public GameScreen {
 public:
  static constexpr const char* kLayout = "piggy_bank";
  static constexpr const char* kProduct = "piggy_bank";

  Ref<Animator> Anim;
  Ref<UIButton> BtnClose, BtnClaim;
  Ref<Text> TxtGemCollected, TxtTimeLeft;
  Ref<Image> PrgGem, Pig;
  Ref<GameObject> TimeleftZone;
  std::shared_ptr<Sprite> PigOn, PigOff;

  void OnOpen() override;
  // The claim button: the purchase sheet, then the hand-out once paid.
  void OnClaim();
  void GrantPiggyBank();
  void ResetData();
  bool OpenWhenLoaded() const override { return false; }

  void VisitRefs(RefVisitor& v) override {
    v(Anim), v(BtnClose), v(BtnClaim), v(TxtGemCollected), v(TxtTimeLeft), v(PrgGem), v(Pig), v(TimeleftZone);
  }

 protected:
  void Bind(ScreenBinder& bind) override;
  void Awake() override;
  void OnClosed() override;

 private:
  Routine IOpen();
  Routine ICountdown();
  void SetClaimable(bool claimable);

  RoutineHandle countdown_;
};
