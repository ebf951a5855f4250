/*
 * Sells one kind of mana skill, in the shop or during a battle. Attach sets up the widgets,
 * SetupData works out the price and currency, and OnBuy builds its charge on those stored values,
 * so SetupData has to run first. DoneBuy follows once payment is made, directly or through the
 * gem-for-coins dialog: in battle the skill goes into an empty slot and the queue, in the shop
 * into the queue if there is room and the reward hand-out.
 */
#include "ui/equipment/SkillShop.h"

#include <string>

#include "battle/GameplayController.h"
#include "data/EconomyFormulas.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/services/PlatformServices.h"
#include "platform/services/Services.h"
#include "platform/sys/Log.h"
#include "platform/sys/SaturatingMath.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/GamePlayResource.h"
#include "state/DataManager.h"
#include "state/ManaSkillQueue.h"
#include "ui/UIController.h"
#include "ui/battle/IngameSkillInventory.h"
#include "ui/equipment/BuySkillUIController.h"
#include "ui/equipment/SkillInventoryPrefab.h"
#include "ui/equipment/SkillShopPayments.h"

namespace {
GameObject* Child(GameObject& root, const char* path) {
  Transform* t = root.transform()->Find(path);
  return t != nullptr ? t->gameObject() : nullptr;
}

void Show(const Ref<GameObject>& go, bool shown) {
  if (GameObject* g = go.Get()) g->SetActive(shown);
}

bool PaysInGems(UserPropertyType segment) {
  return segment == UserPropertyType::Dolphin || segment == UserPropertyType::Whale;
}
}  // namespace

SkillShop* SkillShop::Attach(GameObject& root, ::ManaSkillType type, int amountGet) {
  auto* offer = root.GetComponent<SkillShop>();
  if (offer == nullptr) offer = root.AddComponent<SkillShop>();
  offer->ManaSkillType = type;
  offer->AmountGet = amountGet;
  if (GameObject* price = Child(root, "Price/TxtPrice")) offer->TxtPrice = price->GetComponent<Text>();
  offer->IconGold = Child(root, "Price/IconGold");
  offer->IconGem = Child(root, "Price/IconGem");
  if (GameObject* icon = Child(root, "Icon")) {
    const auto icons = SkillInventoryPrefab::LoadIcons();
    if (auto* image = icon->GetComponent<::Image>(); image != nullptr && static_cast<size_t>(type) < icons.size())
      image->SetSprite(icons[static_cast<size_t>(type)]);
  }
  if (GameObject* name = Child(root, "TxtName"))
    if (auto* text = name->GetComponent<Text>()) text->SetText(std::string(ManaSkillTypeName(type)));
  offer->SetUpEvent([offer] { offer->OnBuy(); });
  return offer;
}

bool SkillShop::InBattle() {
  const GameplayController* battle = GameplayController::Existing();
  return battle != nullptr && battle->isIngame;
}

// A missing popup counts as 0 buys left, which makes OnBuy return early in battle.
int SkillShop::BuysLeft() {
  UIController* hub = UIController::Existing();
  const BuySkillUIController* popup = hub != nullptr ? hub->BuySkillUIController.Get() : nullptr;
  return popup != nullptr ? popup->BuyCount : 0;
}

int SkillShop::RealPriceAt(::ManaSkillType type, int checkpoint) {
  const ManaSkillPriceItem* rule = GamePlayResource::Instance()->ManaSkillPrice.ForType(type);
  if (rule == nullptr) {
    Log::Warning(std::string("Mana-skill prices: no rule for ") + std::string(ManaSkillTypeName(type)) +
                 "; the built-in 300, 30, 800 is used");
    // The fallback is static because `rule` is used after this block ends; a plain local would be
    // gone by then.
    static const ManaSkillPriceItem kBuiltIn{300, 30, 800};
    rule = &kBuiltIn;
  }
  return EconomyFormulas::ManaSkillRealPrice(*rule, checkpoint);
}

void SkillShop::SetupData() {
  DataManager* store = DataManager::Instance();
  const ManaSkillPriceItem* rule = GamePlayResource::Instance()->ManaSkillPrice.ForType(ManaSkillType);
  if (rule != nullptr) {
    BaseStep = rule->step;
    BasePrice = rule->pbase;
    MaxPrice = rule->pmax;
  }
  // This works without a rule too, through the fallback in RealPriceAt, while BaseStep, BasePrice
  // and MaxPrice then keep their earlier values.
  RealPrice = RealPriceAt(ManaSkillType, store->CheckPoint);
  const bool inBattle = InBattle();
  const int buysLeft = BuysLeft();
  // In battle the coin price rises by kInBattleStep for each buy used: with all kInBattleBuys left
  // it is RealPrice, with one used RealPrice + kInBattleStep. OnBuy works out the same sum, so the
  // two must change together or the charge differs from the price shown.
  const int shown =
      inBattle ? SaturatingMath::Add(RealPrice, (kInBattleBuys - buysLeft) * kInBattleStep) : RealPrice;
  if (inBattle && PaysInGems(store->UserPropertyType)) buybygem = true;
  Show(IconGold, true);
  Show(IconGem, false);
  if (Text* price = TxtPrice.Get()) price->SetText(std::to_string(shown));
  // Offers paid in gems still cost coins until 2 buys are left; then 2 left costs kSecondBuyGems
  // and fewer costs kThirdBuyGems. OnBuy charges the `pricegem` stored here.
  if (inBattle && buybygem && buysLeft <= 2) {
    Show(IconGem, true);
    Show(IconGold, false);
    pricegem = buysLeft == 2 ? kSecondBuyGems : kThirdBuyGems;
    if (Text* price = TxtPrice.Get()) price->SetText(std::to_string(pricegem));
  }
}

void SkillShop::OnBuy() {
  DataManager* store = DataManager::Instance();
  const bool inBattle = InBattle();
  int price = RealPrice;
  if (inBattle) {
    const int buysLeft = BuysLeft();
    // This check and the next come before any charge, so a buy that can't be placed costs nothing.
    if (buysLeft <= 0) return;
    // A buy needs a free slot and room in the queue: the slots show only what it holds.
    if (!IngameSkillInventory::FirstEmpty() || ManaSkillQueue::IsFull(store->UsedSkill)) return;
    price = SaturatingMath::Add(RealPrice, kInBattleBuys * kInBattleStep - kInBattleStep * buysLeft);
    if (buybygem && buysLeft <= 2) {
      if (store->Gem < pricegem) {
        SkillShopPayments::OpenGemPacks(pricegem);
        return;
      }
      store->Gem_(store->Gem - pricegem);
      DoneBuy();
      return;
    }
  }
  if (store->Gold >= price) {
    store->Gold_(store->Gold - price);
    DoneBuy();
    return;
  }
  // The dialog gets the full price and may finish later, so its callback goes through a Ref and
  // does nothing if that gives null.
  const Ref<SkillShop> self(this);
  SkillShopPayments::OpenGemForCoins(price, [self] {
    if (SkillShop* offer = self.Get()) offer->DoneBuy();
  });
}

// Whether a battle is running is checked again here, because the dialog may finish after OnBuy has
// returned.
void SkillShop::DoneBuy() {
  if (InBattle())
    DoneBuyInBattle();
  else
    DoneBuyInShop();
}

void SkillShop::DoneBuyInBattle() {
  DataManager* store = DataManager::Instance();
  // With no empty slot the test below stops before Append, so the queue stays as it was.
  IngameSkillInventory* slot = IngameSkillInventory::FirstEmpty();
  if (slot == nullptr || !ManaSkillQueue::Append(store->UsedSkill, ManaSkillType)) {
    Log::Warning("Skill shop: no free slot for the bought skill");
    return;
  }
  slot->SetupData(ManaSkillType, true, true, false);
  if (UIButton* buy = slot->BtnBuy.Get()) buy->gameObject()->SetActive(false);
  UIController* hub = UIController::Existing();
  if (BuySkillUIController* popup = hub != nullptr ? hub->BuySkillUIController.Get() : nullptr) {
    // The buy is counted before the popup closes; BuysLeft reads this count for the next price.
    popup->BuyCount -= 1;
    popup->OnClose();
  }
}

void SkillShop::DoneBuyInShop() {
  DataManager* store = DataManager::Instance();
  const auto index = static_cast<size_t>(ManaSkillType);
  // Queue entry plus hand-out, less what is taken from stock, comes to AmountGet. With AmountGet 3
  // and a free place, a stock of 4 drops to 3 and 3 are handed out; a stock of 0 stays 0 and 2 are
  // handed out. With a full queue all 3 are handed out.
  int handedOut = AmountGet;
  // One goes straight into a free slot. It comes from the stock when there is one; with
  // none it is one of those just bought, so no count ever dips below zero.
  if (static_cast<int>(store->UsedSkill.size()) <= ManaSkillQueue::kMaxEquipped - 1 &&
      ManaSkillQueue::Append(store->UsedSkill, ManaSkillType)) {
    if (index < store->Skills.size() && store->Skills[index] > 0)
      store->Skills[index] -= 1;
    else
      handedOut -= 1;
  }
  Services::Get().Events().LogEvent("BuySkill", "type", std::string(ManaSkillTypeName(ManaSkillType)));
  std::array<int, kManaSkillTypeCount> counts{};
  counts[index] = handedOut;
  SkillShopPayments::HandOutSkills(counts);
}
