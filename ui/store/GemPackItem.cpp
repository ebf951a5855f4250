#include "ui/store/GemPackItem.h"

#include "data/Constants.h"
#include "platform/core/GameObject.h"
#include "platform/services/PlatformServices.h"
#include "platform/services/PurchaseStore.h"
#include "platform/services/Services.h"
#include "platform/sys/Log.h"
#include "platform/sys/SaturatingMath.h"
#include "platform/ui/Text.h"
#include "state/DataManager.h"
#include "store/ShopPacks.h"
#include "ui/UIButton.h"
#include "ui/UIController.h"
#include "ui/store/ShopUIController.h"

std::string GemPackItem::ProductId(int pack) { return ShopPacks::GemPackProduct(pack); }

int GemPackItem::PackGems(int pack) {
  // Only the six packs sold here; the market's pack is not one of them.
  if (pack < 1 || pack > ShopPacks::kGemPacks) return 0;
  return ShopPacks::GemPackGems(pack).value_or(0);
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
  UIController* hub = UIController::Existing();
  if (ShopUIController* shop = hub != nullptr ? hub->ShopUIController.Get() : nullptr) {
    shop->GrantGemPack(pack);
    return;
  }
  // Every game scene has the shop; should one lack it, the paid gems still count.
  Log::Warning(Log::Line("Gem packs: no shop in this scene; ", ProductId(pack), " is credited at once"));
  store->Gem_(SaturatingMath::Add(store->Gem, PackGems(pack)));
  store->CheckQuestAndIncrease("BUY_GEM", 1);
}
