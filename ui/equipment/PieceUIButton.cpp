/*
 * Sells fixed packs of pieces and coins for gems. PlaceOn puts the component on the page's buy
 * buttons and fills in price and contents; On binds the tap to OnBuy, which takes the gems, hands
 * the pack out through ItemPayments and logs its event.
 */
#include "ui/equipment/PieceUIButton.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/sys/Log.h"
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
  // The tap reaches the pack through a Ref and does nothing once that gives null.
  const Ref<PieceUIButton> self(made);
  made->SetUpEvent([self] {
    if (PieceUIButton* pack = self.Get()) pack->OnBuy();
  });
  return made;
}

void PieceUIButton::PlaceOn(Transform& page) {
  struct Pack {
    int gems, each, coins;
  };
  // Rank by rank: gems paid, pieces of every kind, coins.
  static constexpr Pack kPacks[] = {{60, 5, 500}, {150, 15, 1500}, {400, 45, 5000}, {1000, 120, 15000}};
  // Ranks count from 0 but the layout's names from 1: id 1 is "Pack2", at 150 gems for 15 pieces
  // of each of the four kinds and 1500 coins. A missing button skips that pack, and the rest are
  // still placed.
  for (int id = 0; id < 4; ++id) {
    const std::string path = "GemPacks/Pack" + std::to_string(id + 1) + "/BtnBuy";
    Transform* button = page.Find(path);
    if (button == nullptr) {
      Log::Warning("Shop: no piece pack at '" + path + "'; that pack is not offered");
      continue;
    }
    PieceUIButton* pack = On(*button->gameObject());
    const Pack& values = kPacks[id];
    pack->GemCost = values.gems;
    pack->PieceEarn = {values.each, values.each, values.each, values.each};
    pack->CoinEarn = values.coins;
    pack->ID = id;
  }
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
  // The gems are taken before the pack is handed out; a balance equal to GemCost is enough and
  // leaves 0.
  store->Gem_(SaturatingMath::Sub(store->Gem_(), GemCost));
  ItemPayments::HandOut(CoinEarn, 0, PieceEarn[0], PieceEarn[1], PieceEarn[2], PieceEarn[3]);
  if (const char* event = EventOf(ID); *event != '\0') Services::Get().Events().LogEvent(event);
}
