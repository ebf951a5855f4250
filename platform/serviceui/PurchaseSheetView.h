#pragma once
// The purchase sheet as the player sees it: a modal sheet rising from the bottom edge over
// a dimmed screen, in the plain look of a device's payment sheet rather than the game's
// (product, price, Buy, Cancel). Buy and Cancel answer the store; the store then hides the
// sheet and reports on a later frame. A sheet that cannot be shown (its layout is missing)
// answers Cancel at once, so the store is never left waiting.
//
// Bind it to the widgets of the "purchase_sheet" layout, then Attach it as the presenter of
// the running store; Detach (or destruction) takes it off again.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/services/PurchaseSheetPresenter.h"

class GameObject;
class Text;

class PurchaseSheetView : public Component, public PurchaseSheetPresenter {
 public:
  static constexpr const char* kLayout = "purchase_sheet";

  // Finds the widgets below the layout's root; false (logged) when one is missing, and the
  // view then shows nothing.
  bool Bind(GameObject* layoutRoot);
  bool IsBound() const { return bound_; }
  void Attach();
  void Detach();

  void Show(const Product& product) override;
  void Hide() override;
  bool IsOpen() const;

 protected:
  void OnDestroy() override;
  bool ReceivesFrameCallbacks() const override { return false; }

 private:
  bool Alive() const;

  bool bound_ = false;
  bool attached_ = false;
  Ref<GameObject> sheet_;
  Ref<Text> title_;
  Ref<Text> price_;
  Ref<GameObject> buy_;
  Ref<GameObject> cancel_;
};
