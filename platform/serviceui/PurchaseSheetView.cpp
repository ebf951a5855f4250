/*
 * Puts one product on a payment sheet and carries the player's answer to the store. Attach
 * registers the view as the store's presenter, Show fills and opens the sheet, and both buttons go
 * through Answer. A press does not close the sheet itself; that waits for a call to Hide.
 */
#include "platform/serviceui/PurchaseSheetView.h"

#include <utility>

#include "platform/core/GameObject.h"
#include "platform/serviceui/SystemButton.h"
#include "platform/services/PlatformServices.h"
#include "platform/services/PurchaseStore.h"
#include "platform/services/Services.h"
#include "platform/sys/Log.h"
#include "platform/ui/ScreenBinder.h"
#include "platform/ui/Text.h"

namespace {
void Answer(PurchaseStore::Answer answer) {
  // Get would start new services if none were running, so an answer that comes after shutdown is
  // dropped.
  if (Services::Running()) Services::Get().Store().AnswerSheet(answer);
}
}  // namespace

void PurchaseSheetView::Bind(ScreenBinder& bind) {
  bind.Widget("PurchaseSheet", sheet_);
  bind.Widget("PurchaseSheet/TxtTitle", title_);
  bind.Widget("PurchaseSheet/TxtPrice", price_);
  bind.Widget("PurchaseSheet/btnBuy", buy_);
  bind.Widget("PurchaseSheet/btnCancel", cancel_);
  bind.Button("PurchaseSheet/btnBuy", &PurchaseSheetView::OnBuy);
  bind.Button("PurchaseSheet/btnCancel", &PurchaseSheetView::OnCancel);
  // Returns before sheet_ is used, because it may be one of the widgets that were not found.
  if (!bind.ok()) {
    Log::Error("Purchase sheet: the sheet is incomplete; purchases cannot be answered on screen");
    return;
  }
  sheet_->SetActive(false);
}

void PurchaseSheetView::ConnectButton(GameObject& button, std::function<void()> action) {
  SystemButton::On(button).onClick = std::move(action);
}

void PurchaseSheetView::OnBuy() { Answer(PurchaseStore::Answer::Buy); }

void PurchaseSheetView::OnCancel() { Answer(PurchaseStore::Answer::Cancel); }

void PurchaseSheetView::Attach() {
  Services::Get().Store().SetPresenter(this);
  attached_ = true;
}

void PurchaseSheetView::Detach() {
  // Keeps the second call, from OnDestroy, from clearing a presenter that was registered after an
  // explicit Detach.
  if (!attached_) return;
  attached_ = false;
  // Services that are already shut down hold no presenter any more (and must not be restarted).
  if (Services::Running()) Services::Get().Store().SetPresenter(nullptr);
}

void PurchaseSheetView::OnDestroy() { Detach(); }

bool PurchaseSheetView::Alive() const { return IsBound() && sheet_ && title_ && price_ && buy_ && cancel_; }

void PurchaseSheetView::Show(const Product& product) {
  if (!Alive()) {
    // Nobody can agree to a payment that is not on screen, and an unanswered sheet would
    // hold up every later purchase: it counts as cancelled.
    Log::Warning("Purchase sheet: no sheet to show " + product.id + " on; the purchase is cancelled");
    // The answer reaches the store before Show returns, so the caller must be ready for it by
    // then.
    Answer(PurchaseStore::Answer::Cancel);
    return;
  }
  // A product whose settings entry gave no title has an empty one, so the id stands in for it.
  title_->SetText(product.title.empty() ? product.id : product.title);
  price_->SetText(product.price);
  sheet_->SetActive(true);
}

void PurchaseSheetView::Hide() {
  if (Alive()) sheet_->SetActive(false);
}

bool PurchaseSheetView::IsOpen() const { return Alive() && sheet_->activeInHierarchy(); }
