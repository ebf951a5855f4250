/*
 * Fills one market card from an item ID and sells that item for gems. SetupData stores the ID,
 * price and category that OnBuy reads later, so a card has to be filled before it can hand
 * anything out. A buy takes the gems first, then logs the sale and shows the reward popup with the
 * item.
 */
#include "ui/store/BlackMarketEquip.h"

#include <cmath>

#include "equipment/ItemInventory.h"
#include "platform/services/PlatformServices.h"
#include "platform/services/Services.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/GamePlayResource.h"
#include "services/SpriteLoader.h"
#include "state/DataManager.h"
#include "store/MarketOffers.h"
#include "ui/UIController.h"
#include "ui/store/BuyGemUIController.h"
#include "ui/store/RewardPopup.h"

namespace {
const char* CategoryName(Category category) {
  static constexpr const char* kNames[kCategoryCount] = {"Helmet", "Shield", "Armor", "Weapon"};
  const int i = static_cast<int>(category);
  // An out-of-range category falls back to the first name, so the array is not read past its ends.
  return i >= 0 && i < kCategoryCount ? kNames[i] : "Helmet";
}
}  // namespace

void BlackMarketEquip::SetupData(const std::string& id) {
  ID = id;
  const DataManager* store = DataManager::Instance();
  const std::optional<ItemInventory> item = store->GetItemInventoryByID(id);
  ibase = GamePlayResource::Instance()->DataItemInventory.FindBase(id);
  if (!item || ibase == nullptr) return;
  category = ibase->Category;
  if (const std::optional<int> price = MarketOffers::EquipPrice(ibase->Rarity, ibase->Category)) Price = *price;
  if (Text* t = TxtName.Get())
    t->SetText(std::string("<color=#") + MarketOffers::RarityColour(ibase->Rarity) + ">" + ibase->Name + "</color>");
  if (Text* t = TxtPrice.Get()) t->SetText(std::to_string(Price));
  if (Image* icon = ImgIcon.Get())
    if (const auto& loader = GamePlayResource::Instance()->IconEquipmentSpriteLoader) icon->SetSprite(loader->GetSprite(id));
  // The offer's main stat, as a level-1 item would have it.
  if (Text* t = TxtStats.Get())
    t->SetText(category == Category::Weapon ? "ATK " + std::to_string(static_cast<int>(item->Attack()))
                                            : "DEF " + std::to_string(item->Defense()));
}

void BlackMarketEquip::OnBuy() {
  DataManager* store = DataManager::Instance();
  UIController* hub = UIController::Existing();
  // The window gets the full price, not the shortfall: with 100 gems and a price of 300 it opens
  // for 300.
  if (store->Gem < Price) {
    if (hub != nullptr)
      if (BuyGemUIController* gems = hub->BuyGemUIController.Get()) gems->OnOpen(Price);
    return;
  }
  // A card that was never filled has no ID; leaving before the payment means the click costs
  // nothing.
  if (ID.empty()) return;
  store->Gem_(store->Gem - Price);
  Services::Get().Events().LogEvent("EquipmentBlackMarket", "type", CategoryName(category));
  RewardBundle item;
  item.items.push_back(ID);
  RewardPopup::Show(item);
}
