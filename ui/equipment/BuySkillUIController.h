#pragma once
// The battle's skill popup, opened by an empty slot's buy button: one offer per mana skill,
// the buys left in this visit of the scene (three, the last two at a surcharge), the game
// stopped and the banner hidden while it is open.
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/RefVisitor.h"
#include "ui/GameScreen.h"

class Animator;
class SkillShop;
class Text;
class UIButton;

class BuySkillUIController : public GameScreen {
 public:
  static constexpr const char* kLayout = "buy_skill";
  static constexpr int kBuysPerVisit = 3;

  Ref<Animator> Anim;
  std::vector<Ref<SkillShop>> SkillShops;  // by ManaSkillType
  Ref<UIButton> BtnClose;
  // Buys left until the scene is loaded again (a retry keeps it).
  int BuyCount = kBuysPerVisit;
  Ref<Text> TxtBuyLeft;

  void OnOpen() override;
  // "PopdownSystems", then 0.333 s later (real time) the banner back, the popup hidden, the
  // game going on.
  void OnClose() override;
  bool OpenWhenLoaded() const override { return false; }

  void VisitRefs(RefVisitor& v) override {
    v(Anim);
    v(SkillShops);
    v(BtnClose);
    v(TxtBuyLeft);
  }

 protected:
  void Bind(ScreenBinder& bind) override;
  void OnClosed() override;
};
