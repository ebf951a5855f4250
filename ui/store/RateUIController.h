#pragma once
// The rating prompt, offered by the stage-reward ladder: the player picks one to five stars;
// five lead to the game's store page, fewer to a feedback mail to the support address (both
// links are service settings). "Later" and a rating both count towards the next offer.
#include <array>
#include <string>

#include "platform/core/Ref.h"
#include "platform/core/RefVisitor.h"
#include "ui/GameScreen.h"

class Animator;
class GameObject;
class RateButton;
class Text;
class UIButton;

class RateUIController : public GameScreen {
 public:
  static constexpr const char* kLayout = "rate";
  static constexpr int kStars = 5;

  Ref<Animator> Anim;
  std::array<Ref<RateButton>, kStars> BtnStars;
  Ref<UIButton> BtnLater, BtnRate;
  Ref<Text> TxtRate;
  int Index = -1;
  Ref<GameObject> RateClickFinger;
  std::string EMAIL_ADDRESS;
  std::string SUBJECT;
  std::string BODY;

  void OnOpen() override;
  void OnClose() override;
  void OnRate();
  // A star's tap (RateButton::OnStarClick).
  void OnStarClicked(int index);
  bool OpenWhenLoaded() const override { return false; }

  void VisitRefs(RefVisitor& v) override {
    v(Anim);
    for (auto& star : BtnStars) v(star);
    v(BtnLater), v(BtnRate), v(TxtRate), v(RateClickFinger);
  }

 protected:
  void Bind(ScreenBinder& bind) override;
  void Awake() override;
};
