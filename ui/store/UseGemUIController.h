#pragma once
// The gem-for-coins dialog: coins are short for an upgrade, a dismantle, an evolve or a mana
// skill, so it offers all the coins plus gems for the rest, at 100 coins a gem. It holds one
// pending action at a time (a new SetupData replaces it); the action runs once, after paying.
//
// The charge is worked out again when the player confirms, from the coins held then: coins
// that arrived while the dialog was open pay their share instead of vanishing.
#include <functional>
#include <string>

#include "platform/core/Ref.h"
#include "ui/GameScreen.h"

class Animator;
class Text;
class UIButton;

class UseGemUIController : public GameScreen {
 public:
  static constexpr const char* kLayout = "use_gem";
  static constexpr int kCoinsPerGem = 100;

  Ref<Animator> Anim;
  Ref<UIButton> BtnClose;
  Ref<UIButton> BtnConfirm;
  Ref<Text> TxtGold;
  Ref<Text> TxtGem;
  Ref<Text> TxtDes;
  Ref<Text> TxtConfirm;
  std::function<void()> ConfirmCallback;
  int GemNeed = 0;

  // Gems that make up what `coins` lack of `price`: ceiling((price - coins) / 100) in single
  // precision, never below 0.
  static int GemsFor(int price, int coins);

  // Opens the dialog for a price in coins; `text` names the deed ("Upgrade", "Craft",
  // "Evolve", "Buy"); `action` runs once it is paid.
  void SetupData(int price, const std::string& text, std::function<void()> action);
  // Pays with every coin (no more than the price) and the gems for the rest, then runs the
  // action; too few gems open the gem packs window and leave this dialog as it is.
  void OnConfirm();
  // The close button: nothing is paid and the action is dropped.
  void OnBtnClose();

  bool OpenWhenLoaded() const override { return false; }
  int Price() const { return price_; }

 protected:
  void Bind(ScreenBinder& bind) override;

 private:
  int price_ = 0;
};
