#pragma once
// The purchase sheet as the player sees it: a modal sheet rising from the bottom edge over
// a dimmed screen, in the plain look of a device's payment sheet rather than the game's
// (product, price, Buy, Cancel). Buy and Cancel answer the store; the store then hides the
// sheet and reports on a later frame. A sheet that cannot be shown (its layout is missing)
// answers Cancel at once, so the store is never left waiting.
//
// Loaded with Screens::Load (layout "purchase_sheet"), then Attached as the presenter of the
// running store; Detach (or destruction) takes it off again.
#include "platform/core/Ref.h"
#include "platform/services/PurchaseSheetPresenter.h"
#include "platform/ui/ScreenController.h"

class GameObject;
class Text;

// Without every one of its widgets (IsBound false) the view shows nothing.
class PurchaseSheetView : public ScreenController, public PurchaseSheetPresenter {
 public:
  static constexpr const char* kLayout = "purchase_sheet";

  void Attach();
  void Detach();

  void Show(const Product& product) override;
  void Hide() override;
  bool IsOpen() const;

 protected:
  void Bind(ScreenBinder& bind) override;
  void ConnectButton(GameObject& button, std::function<void()> action) override;
  void OnDestroy() override;
  bool ReceivesFrameCallbacks() const override { return false; }

 private:
  bool Alive() const;
  void OnBuy();
  void OnCancel();

  bool attached_ = false;
  Ref<GameObject> sheet_;
  Ref<Text> title_;
  Ref<Text> price_;
  Ref<GameObject> buy_;
  Ref<GameObject> cancel_;
};
