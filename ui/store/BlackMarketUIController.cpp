/*
 * Runs the market screen: Bind wires the layout's widgets to cards and handlers, and OnOpen
 * decides what is shown. Opening first brings the day up to date, then shows the sections listed
 * in the store's ListBMShow, and last fills the equipment cards, which may swap that section for
 * another. The list lives in DataManager, so it outlasts the window. Chests are paid for here but
 * opened by the shop screen, and the products with store prices are bought through the shop as
 * well.
 */
#include "ui/store/BlackMarketUIController.h"

#include <string>

#include "data/Constants.h"
#include "platform/core/GameObject.h"
#include "platform/services/PlatformServices.h"
#include "platform/services/Services.h"
#include "platform/sys/Clock.h"
#include "platform/sys/Random.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScreenBinder.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "services/GamePlayResource.h"
#include "state/DataManager.h"
#include "store/DrawRandom.h"
#include "store/ShopPacks.h"
#include "store/SpecialPackages.h"
#include "tools/QBMaths.h"
#include "ui/UIButton.h"
#include "ui/UIController.h"
#include "ui/store/BlackMarketEquip.h"
#include "ui/store/BuyGemUIController.h"
#include "ui/store/GoldUIButton.h"
#include "ui/store/ShopUIController.h"
#include "ui/store/SpecialPackageItemEditor.h"

namespace {
const std::string kSections = "Window/Scroll/Viewport/Content/";

// The bigger offers give more coins for a gem: 2500 / 20 = 125, 13500 / 100 = 135 and 75000 / 500
// = 150.
struct MarketCoinOffer {
  const char* name;
  int gemCost;
  int coinEarn;
};
// The market's gems-for-coins offers (the button's name goes into the analytics event).
constexpr MarketCoinOffer kCoinOffers[] = {{"1", 20, 2500}, {"2", 100, 13500}, {"3", 500, 75000}};

void SetActive(const Ref<GameObject>& go, bool active) {
  if (GameObject* g = go.Get()) g->SetActive(active);
}

void MenuAnim(const char* state) {
  if (UIController* hub = UIController::Existing())
    if (Animator* anim = hub->AnimMainMenu.Get()) anim->Play(state);
}

ShopUIController* Shop() {
  UIController* hub = UIController::Existing();
  return hub != nullptr ? hub->ShopUIController.Get() : nullptr;
}

void AskForGems(int wanted) {
  if (UIController* hub = UIController::Existing())
    if (BuyGemUIController* gems = hub->BuyGemUIController.Get()) gems->OnOpen(wanted);
}
}  // namespace

// Widgets missing from the layout leave their refs empty, which is why the code below tests each
// slot, card and button before using it.
void BlackMarketUIController::Bind(ScreenBinder& bind) {
  bind.Widget("", Anim);
  bind.Button("Window/BtnClose", &BlackMarketUIController::OnClose);
  bind.Widget("Window/BtnClose", BtnClose);
  bind.Widget("Window/Scroll", ScrollRect);
  for (int s = 0; s < MarketOffers::kSections; ++s)
    bind.Widget(kSections + "Section" + std::to_string(s), GOCategories[static_cast<size_t>(s)]);

  const std::string packages = kSections + "Section0/Body/";
  for (size_t i = 0; i < SpecialPackageItemEditors.size(); ++i) {
    const std::string path = packages + "Slot" + std::to_string(i);
    Ref<GameObject> slot;
    bind.Widget(path, slot);
    if (GameObject* go = slot.Get()) {
      // A component already on the slot is reused, so the object does not end up with two editors.
      auto* editor = go->GetComponent<SpecialPackageItemEditor>() ? go->GetComponent<SpecialPackageItemEditor>()
                                                                  : go->AddComponent<SpecialPackageItemEditor>();
      bind.Widget(path + "/TxtName", editor->TxtName);
      bind.Widget(path + "/Icon", editor->Icon);
      SpecialPackageItemEditors[i] = editor;
    }
  }
  bind.Button(packages + "BtnBuy", &BlackMarketUIController::OnBuySpecialPackage);
  bind.Widget(packages + "BtnBuy/Text", specialPackagePrice_);

  bind.Button(kSections + "Section1/Body/Silver/BtnChestSilver", &BlackMarketUIController::OnOpenChestSilver);
  bind.Button(kSections + "Section1/Body/Gold/BtnChestGold", &BlackMarketUIController::OnOpenChestGold);
  bind.Widget(kSections + "Section1/Body/Silver/BtnChestSilver", BtnChestSilver);
  bind.Widget(kSections + "Section1/Body/Gold/BtnChestGold", BtnChestGold);
  bind.Button(kSections + "Section2/Body/Pack/BtnBuy", &BlackMarketUIController::OnBuyGemPack);
  bind.Widget(kSections + "Section2/Body/Pack/BtnBuy/Text", gemPackPrice_);

  for (const MarketCoinOffer& offer : kCoinOffers) {
    Ref<GameObject> button;
    // The offer's name is also its node's name in the layout: "Section3/Body/2" becomes the button
    // that sells 13500 coins for 100 gems. Renaming an offer therefore breaks its binding as well
    // as changing its event.
    bind.Widget(kSections + "Section3/Body/" + offer.name, button);
    if (GameObject* go = button.Get()) {
      auto* gold = go->GetComponent<GoldUIButton>() ? go->GetComponent<GoldUIButton>() : go->AddComponent<GoldUIButton>();
      gold->GemCost = offer.gemCost;
      gold->CoinEarn = offer.coinEarn;
      gold->IsBM = true;
    }
  }

  // Must stay in the order of Category, because the index is cast to a Category below and also
  // picks the place in BlackMarketEquips.
  static constexpr const char* kSlots[kCategoryCount] = {"Helmet", "Shield", "Armor", "Weapon"};
  for (int c = 0; c < kCategoryCount; ++c) {
    const std::string path = kSections + "Section4/Body/" + kSlots[c];
    Ref<GameObject> card, buy;
    bind.Widget(path, card);
    GameObject* go = card.Get();
    if (go == nullptr) continue;
    auto* equip = go->GetComponent<BlackMarketEquip>() ? go->GetComponent<BlackMarketEquip>()
                                                       : go->AddComponent<BlackMarketEquip>();
    bind.Widget(path + "/TxtName", equip->TxtName);
    bind.Widget(path + "/ImgIcon", equip->ImgIcon);
    bind.Widget(path + "/TxtStats", equip->TxtStats);
    bind.Widget(path + "/BtnBuy/TxtPrice", equip->TxtPrice);
    bind.Widget(path + "/BtnBuy", buy);
    if (GameObject* b = buy.Get()) {
      equip->BtnBuy = UIButton::On(*b);
      // The click handler holds a Ref instead of a raw pointer and checks it on each click, so it
      // does nothing once the card is gone.
      const Ref<BlackMarketEquip> ref(equip);
      equip->BtnBuy->SetUpEvent([ref] {
        if (BlackMarketEquip* e = ref.Get()) e->OnBuy();
      });
    }
    equip->category = static_cast<Category>(c);
    BlackMarketEquips[static_cast<size_t>(c)] = equip;
  }
}

void BlackMarketUIController::Start() {
  GameScreen::Start();
  ShopUIController::ShowProductPrice(specialPackagePrice_, ShopPacks::kSpecialPackageProduct);
  ShopUIController::ShowProductPrice(gemPackPrice_, ShopPacks::GemPackProduct(ShopPacks::kMarketGemPack));
}

// The shared source is built on the first call and kept for later ones. The leading :: is needed
// because this method's own name hides the Random class here.
DrawRandom& BlackMarketUIController::Random() const {
  static DrawRandom shared(::Random::Shared());
  return random != nullptr ? *random : shared;
}

void BlackMarketUIController::OnOpen(bool scrolltotop) {
  GameScreen::OnOpen();
  GamePlayResource::Instance()->IsFirstTime = false;
  MenuAnim("MainMenuPopdown");
  // A vertical position of 1 is the top of the list. Without scrolltotop the list stays where the
  // player left it.
  if (scrolltotop)
    if (::ScrollRect* scroll = ScrollRect.Get()) scroll->SetNormalizedPosition({0.f, 1.f});
  // Has to run before ListBMShow is read: it may start a new day, and the sections to show belong
  // to the day.
  CheckSpecialPackage();
  // Hides the whole set first, so a section shown at an earlier opening does not stay visible
  // beside today's.
  for (const Ref<GameObject>& section : GOCategories) SetActive(section, false);
  DataManager* store = DataManager::Instance();
  // Sections are drawn only when the list is empty, so reopening the market on the same day shows
  // the same ones and not a fresh draw.
  if (store->ListBMShow.empty()) {
    std::vector<int> sections = Constants::GetIncreaseIntList(MarketOffers::kSections);
    store->ListBMShow = QBMaths::GetRandomNoDuplicate(sections, 2);
  }
  for (int s : store->ListBMShow)
    if (s >= 0 && s < MarketOffers::kSections) SetActive(GOCategories[static_cast<size_t>(s)], true);
  // Comes after the sections are switched on, because it fills the cards only if the equipment
  // section is active.
  GenerateItem();
}

// Starts a new day if the stored day differs from the local date, then fills the package slots
// from the store's IDs. The order matters: NewDay has to come first for the slots to show the new
// day's packages.
void BlackMarketUIController::CheckSpecialPackage() {
  DataManager* store = DataManager::Instance();
  if (store->LastOnlineDay != Clock::LocalNow().DayOfYear()) store->NewDay();
  const ShopUIController* shop = Shop();
  for (size_t i = 0; i < SpecialPackageItemEditors.size(); ++i) {
    SpecialPackageItemEditor* slot = SpecialPackageItemEditors[i].Get();
    if (slot == nullptr) continue;
    // Slots beyond the end of the ID list get -1: with 3 IDs, the fourth slot is set up with -1.
    const int id = i < store->SpecialPackageIDs.size() ? store->SpecialPackageIDs[i] : -1;
    slot->InitData(id);
    if (shop != nullptr && SpecialPackages::ItemCategory(id)) slot->SetCaption(shop->SpecialPackageCaption(id));
  }
}

// Picks one offer for each equipment slot from what the player wears there. It does nothing while
// the equipment section is hidden, so the cards are not worked out on days without it.
void BlackMarketUIController::GenerateItem() {
  const GameObject* equipment = GOCategories[MarketOffers::kEquipmentSection].Get();
  if (equipment == nullptr || !equipment->activeSelf()) return;
  DataManager* store = DataManager::Instance();
  const DataItemInventory& catalogue = GamePlayResource::Instance()->DataItemInventory;
  for (int c = 0; c < kCategoryCount; ++c) {
    const ItemInventory* worn = store->GetEquippedItem(c);
    const ItemInventoryBase* own = worn != nullptr ? worn->Data() : nullptr;
    // With nothing worn in the slot the count is 0 and Offer receives a null worn item.
    const int copies = own != nullptr ? store->GetItemCount(worn->ID, own->Rarity) : 0;
    const ItemInventoryBase* offer = MarketOffers::Offer(static_cast<Category>(c), worn, copies, catalogue);
    // A single slot without an offer gives up the whole section, even if earlier cards were
    // already filled; those are hidden along with it.
    if (offer == nullptr) {
      SetActive(GOCategories[MarketOffers::kEquipmentSection], false);
      // The stored list is passed in so that the swap lasts for the rest of the day, not just for
      // this opening. With sections 1 and 4 listed, 4 is hidden here and the one drawn is shown
      // beside 1.
      const int drawn = MarketOffers::ReplaceEquipmentSection(store->ListBMShow, Random());
      SetActive(GOCategories[static_cast<size_t>(drawn)], true);
      return;
    }
    if (BlackMarketEquip* card = BlackMarketEquips[static_cast<size_t>(c)].Get()) card->SetupData(offer->ID);
  }
}

void BlackMarketUIController::OnOpenChestSilver() { OpenChest(MarketOffers::kSilverChestGems, "silver", false); }

void BlackMarketUIController::OnOpenChestGold() { OpenChest(MarketOffers::kGoldenChestGems, "gold", true); }

// Takes the gems, closes the market and opens the shop, which then plays the chest opening after a
// short delay. A player who is short gets the gem packs window instead, and the market stays open
// behind it.
void BlackMarketUIController::OpenChest(int cost, const char* kind, bool golden) {
  DataManager* store = DataManager::Instance();
  if (store->Gem < cost) {
    AskForGems(cost);
    return;
  }
  store->Gem_(store->Gem - cost);
  Services::Get().Events().LogEvent("ChestBlackMarket", "type", kind);
  OnClose();
  UIController* hub = UIController::Existing();
  ShopUIController* shop = Shop();
  if (hub == nullptr || shop == nullptr) return;
  shop->OnOpen();
  hub->IsOpenBlackmarket = true;
  const Ref<ShopUIController> ref(shop);
  // The shop is looked up again through its Ref when the delay ends, since it may have been
  // destroyed in the meantime.
  DelayedCalls::After(hub, kChestDelaySeconds, [ref, golden] {
    if (ShopUIController* s = ref.Get()) golden ? s->OnOpenChestAd2Done() : s->OnOpenChestAd1Done();
  });
}

void BlackMarketUIController::OnBuySpecialPackage() {
  // No gems are taken here; the shop runs the whole purchase, and without a shop in the scene the
  // click does nothing.
  if (ShopUIController* shop = Shop()) shop->BuyProduct(ShopPacks::kSpecialPackageProduct);
}

void BlackMarketUIController::OnBuyGemPack() {
  if (ShopUIController* shop = Shop()) shop->BuyProduct(ShopPacks::GemPackProduct(ShopPacks::kMarketGemPack));
}

void BlackMarketUIController::OnClose() {
  // A second call on a market that is already closed is ignored, so the base class does not close
  // it twice.
  if (!IsOpen()) return;
  GameScreen::OnClose();
}
