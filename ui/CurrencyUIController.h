#pragma once
// The currency bar of the menu: coins, gems and stamina with their add buttons and the
// stamina countdown. The player store writes its texts (CurrencyView); the icons are where
// flying coins, gems and stamina land. Coins and gems still in flight are held back from the
// shown balance until their icons land.
#include <string>

#include "platform/core/Ref.h"
#include "state/CurrencyView.h"
#include "ui/GameScreen.h"

class GameObject;
class Text;
class Transform;
class UIButton;

class CurrencyUIController : public GameScreen, public CurrencyView {
 public:
  static constexpr const char* kLayout = "currency";

  Ref<Text> TxtGold;
  Ref<Text> TxtGem;
  Ref<Text> TxtStamina;
  Ref<Text> TxtStaminaTime;
  Ref<Transform> IconGold;
  Ref<Transform> IconGem;
  Ref<Transform> IconStamina;
  Ref<UIButton> BtnAddGold;
  Ref<UIButton> BtnAddGem;
  Ref<UIButton> BtnAddStamina;
  Ref<GameObject> IconStaminaAnim;

  // The add buttons: the shop's coin page, its gem page, the stamina window.
  void OnAddGold();
  void OnAddGem();
  void OnAddStamina();

  // Rewrites the coin and gem texts from the balance, less what is still flying in.
  void RefreshBalances();

  // CurrencyView.
  void ShowGoldText(const std::string& text) override;
  void ShowGemText(const std::string& text) override;
  void ShowStaminaText(const std::string& text) override;
  void SetStaminaTimeVisible(bool visible) override;
  void ShowStaminaTimeText(const std::string& text) override;
  void SetStaminaAnimVisible(bool visible) override;

 protected:
  void Bind(ScreenBinder& bind) override;
  bool ReceivesFrameCallbacks() const override { return false; }

 private:
  void ShowBalance(const Ref<Text>& shown, const std::string& text, bool flying);
};
