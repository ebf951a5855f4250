#include "ui/equipment/PieceUIButton.h"

#include "platform/core/GameObject.h"
#include "platform/services/PlatformServices.h"
#include "platform/services/Services.h"
#include "platform/sys/SaturatingMath.h"
#include "state/DataManager.h"
#include "ui/UIController.h"
#include "ui/store/ShopUIController.h"
#include "ui/equipment/ItemPayments.h"

PieceUIButton* PieceUIButton::On(GameObject& button) {
  if (auto* found = button.GetComponent<PieceUIButton>()) return found;
  auto* made = button.AddComponent<PieceUIButton>();
  const Ref<PieceUIButton> self(made);
  made->SetUpEvent([self] {
    if (PieceUIButton* pack = self.Get()) pack->OnBuy();
  });
  return made;
}

const char* PieceUIButton::EventOf(int id) {
  switch (id) {
    case 0: return "BuyBegginerPack";
    case 1: return "BuyTitanPack";
    case 2: return "BuyLegendPack";
    case 3: return "BuyGodPack";
    default: return "";
  }
}

void PieceUIButton::OnBuy() {
  DataManager* store = DataManager::Existing();
  if (store == nullptr) return;
  if (store->Gem_() < GemCost) {
    // The shop brings its gem page into view.
    UIController* hub = UIController::Existing();
    if (ShopUIController* shop = hub != nullptr ? hub->ShopUIController.Get() : nullptr)
      shop->ScrollToIndex(ShopUIController::kGemPage);
    return;
  }
  store->Gem_(SaturatingMath::Sub(store->Gem_(), GemCost));
  ItemPayments::HandOut(CoinEarn, 0, PieceEarn[0], PieceEarn[1], PieceEarn[2], PieceEarn[3]);
  if (const char* event = EventOf(ID); *event != '\0') Services::Get().Events().LogEvent(event);
}
