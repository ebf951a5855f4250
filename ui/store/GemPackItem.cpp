#include "ui/store/GemPackItem.h"

#include "battle/GameplayController.h"
#include "data/Constants.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/services/PlatformServices.h"
#include "platform/services/PurchaseStore.h"
#include "platform/services/Services.h"
#include "platform/sys/Log.h"
#include "platform/sys/SaturatingMath.h"
#include "platform/ui/Text.h"
#include "state/DataManager.h"
#include "ui/UIButton.h"
#include "ui/UIController.h"
#include "ui/store/BuyGemUIController.h"

std::string GemPackItem::ProductId(int pack) { return "gem_pack_" + std::to_string(pack); }

int GemPackItem::PackGems(int pack) {
  if (pack < 1 || pack > static_cast<int>(kPackGems.size())) return 0;
  return kPackGems[static_cast<size_t>(pack - 1)];
}

void GemPackItem::Refresh() {
  if (Text* t = TxtGems.Get()) t->SetText(Constants::FormatNum(PackGems(pack)));
  const Product* product = Services::Running() ? Services::Get().Store().Find(ProductId(pack)) : nullptr;
  if (Text* t = TxtPrice.Get()) t->SetText(product != nullptr ? product->price : "");
}

void GemPackItem::OnBuy() {
  const int paid = pack;
  const bool opened = Services::Get().Store().Purchase(ProductId(paid), [paid](const PurchaseStore::Result& result) {
    if (result.outcome == PurchaseStore::Outcome::Purchased) GrantGemPack(paid);
  });
  if (!opened) Log::Warning("Gem packs: the purchase of " + ProductId(paid) + " could not start");
}

void GemPackItem::GrantGemPack(int pack) {
  DataManager* store = DataManager::Existing();
  if (store == nullptr || !store->IsLoaded()) {
    // Only a scene switch between the payment and its report gets here.
    Log::Error("Gem packs: " + ProductId(pack) + " was paid with no player record loaded; nothing was handed out");
    return;
  }
  const int gems = PackGems(pack);
  UIController* hub = UIController::Existing();
  const GameplayController* battle = GameplayController::Existing();
  if (battle != nullptr && battle->isIngame) {
    if (::BuyGemUIController* window = hub != nullptr ? hub->BuyGemUIController.Get() : nullptr) window->OnClose();
    store->Gem_(SaturatingMath::Add(store->Gem, gems));
  } else if (hub != nullptr) {
    // The reward popup shows a pack bought in the menu once it exists; until then the gems
    // fly straight into the counter (credited at once).
    hub->SpawnGem(gems, hub->transform()->position());
  } else {
    store->CreditGemFlight(gems);
  }
  store->CheckQuestAndIncrease("BUY_GEM", 1);
}
