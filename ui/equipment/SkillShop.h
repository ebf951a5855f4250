#pragma once
// One mana-skill offer: a button that sells one kind for coins (or, in battle for the
// Dolphin and Whale segments, the second and third buys for gems), priced from the dataset
// by the frontier checkpoint. In battle (the skill popup) a buy goes straight into the first
// empty slot and the queue; in the shop it puts one into a free equipped slot at once and
// hands out AmountGet through the reward popup. Its layout is the part "skill_shop_offer".
#include <array>

#include "data/enums/ManaSkillType.h"
#include "platform/core/Ref.h"
#include "platform/core/RefVisitor.h"
#include "ui/UIButton.h"

class GameObject;
class Text;

class SkillShop : public UIButton {
 public:
  static constexpr int kInBattleBuys = 3;
  static constexpr int kInBattleStep = 100;  // the surcharge of each buy after the first
  static constexpr int kSecondBuyGems = 3;
  static constexpr int kThirdBuyGems = 5;

  Ref<Text> TxtPrice;
  ::ManaSkillType ManaSkillType = ManaSkillType::Freeze;
  int BasePrice = 0;
  int MaxPrice = 0;
  int RealPrice = 0;
  int AmountGet = 1;
  int BaseStep = 50;
  Ref<GameObject> IconGold;
  Ref<GameObject> IconGem;
  bool buybygem = false;
  int pricegem = 0;

  // Puts an offer on the part's root `root` (its button becomes this offer), its widgets
  // found below it; its click runs OnBuy.
  static SkillShop* Attach(GameObject& root, ::ManaSkillType type, int amountGet);

  // Prices the offer from the dataset and the frontier, with the in-battle surcharge.
  void SetupData();
  void OnBuy();
  void DoneBuy();

  // The price in coins outside battle: pbase up to checkpoint 6, then step more a checkpoint,
  // never above pmax.
  static int RealPriceAt(::ManaSkillType type, int checkpoint);

  void VisitRefs(RefVisitor& v) override {
    UIButton::VisitRefs(v);
    v(TxtPrice);
    v(IconGold);
    v(IconGem);
  }

 private:
  static bool InBattle();
  static int BuysLeft();
  void DoneBuyInBattle();
  void DoneBuyInShop();
};
