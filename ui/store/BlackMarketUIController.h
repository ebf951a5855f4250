#pragma once
// The daily market: five sections of offers, two of them shown each day (drawn anew every
// new day): the day's special packages, a silver and a golden chest for gems (opened in the
// shop, which comes back here when its chest view closes), a gem pack, gems for coins, and
// section 4, an item for each slot that beats what the player wears. When some slot has
// nothing stronger left, the equipment section gives way to another for the rest of the day.
#include <array>

#include "platform/core/Ref.h"
#include "platform/core/RefVisitor.h"
#include "store/MarketOffers.h"
#include "ui/GameScreen.h"

class Animator;
class BlackMarketEquip;
class DrawRandom;
class GameObject;
class ScrollRect;
class SpecialPackageItemEditor;
class Text;
class UIButton;

class BlackMarketUIController : public GameScreen {
 public:
  static constexpr const char* kLayout = "black_market";
  // The shop's chest opening starts this long after the shop opens (real time).
  static constexpr double kChestDelaySeconds = 0.5;

  BlackMarketUIController() { fullScreen = true; }

  Ref<Animator> Anim;
  Ref<UIButton> BtnClose, BtnChestSilver, BtnChestGold;
  std::array<Ref<SpecialPackageItemEditor>, 4> SpecialPackageItemEditors;
  std::array<Ref<BlackMarketEquip>, kCategoryCount> BlackMarketEquips;  // by Category
  std::array<Ref<GameObject>, MarketOffers::kSections> GOCategories;
  Ref<::ScrollRect> ScrollRect;

  // Shows the market, at the top of its list when `scrolltotop`.
  void OnOpen(bool scrolltotop);
  void OnOpen() override { OnOpen(true); }
  void OnClose() override;
  bool OpenWhenLoaded() const override { return false; }
  void CheckSpecialPackage();
  void GenerateItem();
  void OnOpenChestSilver();
  void OnOpenChestGold();
  void OnBuySpecialPackage();
  void OnBuyGemPack();

  // The draws' random source: the game's shared one unless a test gives its own.
  DrawRandom* random = nullptr;

  void VisitRefs(RefVisitor& v) override {
    v(Anim), v(BtnClose), v(BtnChestSilver), v(BtnChestGold), v(SpecialPackageItemEditors), v(BlackMarketEquips);
    v(GOCategories), v(ScrollRect), v(specialPackagePrice_), v(gemPackPrice_);
  }

 protected:
  void Bind(ScreenBinder& bind) override;
  void Start() override;

 private:
  void OpenChest(int cost, const char* kind, bool golden);
  DrawRandom& Random() const;

  // The paid offers' buttons show the store's prices.
  Ref<Text> specialPackagePrice_, gemPackPrice_;
};
