#include "platform/serviceui/PurchaseSheetView.h"

#include "platform/core/GameObject.h"
#include "platform/serviceui/SystemButton.h"
#include "platform/services/PlatformServices.h"
#include "platform/services/PurchaseStore.h"
#include "platform/services/Services.h"
#include "platform/sys/Log.h"
#include "platform/ui/LayoutBinder.h"
#include "platform/ui/Text.h"

namespace {
void Answer(PurchaseStore::Answer answer) {
  if (Services::Running()) Services::Get().Store().AnswerSheet(answer);
}

SystemButton* ButtonOn(GameObject* go) {
  auto* button = go->GetComponent<SystemButton>();
  return button != nullptr ? button : go->AddComponent<SystemButton>();
}
}  // namespace

bool PurchaseSheetView::Bind(GameObject* layoutRoot) {
  LayoutBinder bind(layoutRoot);
  sheet_ = bind.Object("PurchaseSheet");
  title_ = bind.Get<Text>("PurchaseSheet/TxtTitle");
  price_ = bind.Get<Text>("PurchaseSheet/TxtPrice");
  buy_ = bind.Object("PurchaseSheet/btnBuy");
  cancel_ = bind.Object("PurchaseSheet/btnCancel");
  bound_ = bind.ok();
  if (!bound_) {
    Log::Error("Purchase sheet: the sheet is incomplete; purchases cannot be answered on screen");
    return false;
  }
  ButtonOn(buy_.Get())->onClick = [] { Answer(PurchaseStore::Answer::Buy); };
  ButtonOn(cancel_.Get())->onClick = [] { Answer(PurchaseStore::Answer::Cancel); };
  sheet_->SetActive(false);
  return true;
}

void PurchaseSheetView::Attach() {
  Services::Get().Store().SetPresenter(this);
  attached_ = true;
}

void PurchaseSheetView::Detach() {
  if (!attached_) return;
  attached_ = false;
  // Services that are already shut down hold no presenter any more (and must not be restarted).
  if (Services::Running()) Services::Get().Store().SetPresenter(nullptr);
}

void PurchaseSheetView::OnDestroy() { Detach(); }

bool PurchaseSheetView::Alive() const { return bound_ && sheet_ && title_ && price_ && buy_ && cancel_; }

void PurchaseSheetView::Show(const Product& product) {
  if (!Alive()) {
    // Nobody can agree to a payment that is not on screen, and an unanswered sheet would
    // hold up every later purchase: it counts as cancelled.
    Log::Warning("Purchase sheet: no sheet to show " + product.id + " on; the purchase is cancelled");
    Answer(PurchaseStore::Answer::Cancel);
    return;
  }
  title_->SetText(product.title.empty() ? product.id : product.title);
  price_->SetText(product.price);
  sheet_->SetActive(true);
}

void PurchaseSheetView::Hide() {
  if (Alive()) sheet_->SetActive(false);
}

bool PurchaseSheetView::IsOpen() const { return Alive() && sheet_->activeInHierarchy(); }
