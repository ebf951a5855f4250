#pragma once
// The shop: one full-screen panel of six pages side by side in a horizontal scroll view
// (special packages, chests, gems, coins, pieces, mana skills), a row of tabs and a sideways
// swipe between them, and the title of the page in view. Its chest page opens chests (the
// draws are store/ChestDraw's), with the chest view over the pages; its other pages sell
// through the purchase sheet and hand out gem packs, piece packs, the day's special package
// and the seven-day gem pass. It pays the free chests' and the free coins' videos.
//
// Split over ShopUIController.cpp (opening, closing, pages, tabs, swipe, purchases),
// ShopChests.cpp (the chest page and the chest view) and ShopOffers.cpp (special packages,
// gem and piece packs, the gem pass).
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/DelayedCalls.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "state/AdRewardPayer.h"
#include "store/ChestOdds.h"
#include "store/RewardBundle.h"
#include "ui/GameScreen.h"
#include "ui/store/SpecialPackageItem.h"

class Animator;
struct ChestOpening;
struct Event;
class GameObject;
class GoldUIButton;
class ItemInventoryPrefab;
class MaterialInventoryPrefab;
class DrawRandom;
class RectTransform;
class ScrollRectEnsureVisible;
class SkeletonGraphic;
class SkillShop;
class SpecialPackageItemEditor;
class Text;
class TrackEntry;
class Transform;
class UIButton;
struct PointerInfo;

class ShopUIController : public GameScreen, public AdRewardPayer {
 public:
  static constexpr const char* kLayout = "shop";
  static constexpr int kPages = 6;
  static constexpr int kSpecialPage = 0;
  static constexpr int kChestPage = 1;
  static constexpr int kGemPage = 2;
  static constexpr int kCoinPage = 3;
  static constexpr int kPiecePage = 4;
  static constexpr int kSkillPage = 5;
  static constexpr int kCards = 5;
  static constexpr int kPassDays = 7;
  // The chest view's close button is dead this long after each opening (real time).
  static constexpr double kChestCloseLockSeconds = 3.5;
  // Below these gem balances a chest button keeps the look it has.
  static constexpr std::array<int, 3> kChestButtonGems{60, 300, 1200};

  ShopUIController();

  // ---- the chest page and the chest view ----
  Ref<Animator> Anim;
  Ref<GameObject> OpenChestAnim;
  Ref<UIButton> BtnChest1, BtnChest2, BtnChest3, BtnChestAd1, BtnChestAd2, BtnChestFree, BtnChestClose, BtnOpenAgain;
  Ref<Text> TxtChest1Time, TxtChest2Time, TxtOpenAgainCost;
  Ref<Text> TxtChestSilver, TxtChestGold, TxtChestGoldX5, TxtChestGoldFakePrice;
  std::vector<Ref<ItemInventoryPrefab>> ItemsShow;  // the five cards, card 0 first
  Ref<::MaterialInventoryPrefab> MaterialInventoryPrefab;
  Ref<Transform> StatsTransform;  // card 0's stat lines
  Ref<GameObject> StatsPrefab;    // their line template (hidden)
  Ref<GameObject> OpenChestEffectParticle;
  std::array<Ref<UIButton>, kPages> PageBtns;
  float chanceCommonSilver = 0;
  float chanceUncommonGold = 0;
  float chanceSpecialGold = 0;
  float chanceMaterial = 0;
  int materialEarn = 0;
  int openCount = 0;

  // ---- the screen ----
  Ref<UIButton> BtnClose;
  Ref<Text> TxtTitle;
  std::array<std::string, kPages> Titles;
  int curIndex = 0;
  std::array<Ref<RectTransform>, kPages> ShopTransform;
  Ref<::ScrollRectEnsureVisible> ScrollRectEnsureVisible;
  float tempPosX = 0;
  bool isOpening = false;
  Ref<GoldUIButton> FreeGoldBtn;
  // The skill page's offers, one per kind; each buy hands out kSkillAmountGet of its kind.
  static constexpr int kSkillAmountGet = 5;
  std::vector<Ref<SkillShop>> SkillShops;
  std::array<Ref<SpecialPackageItemEditor>, 4> SpecialPackageItemEditors;
  std::vector<SpecialPackageItem> SpecialPackageItems;  // by package identifier, 0 to 10
  Ref<GameObject> Gem7Days, Gem7DaysBonus;
  Ref<UIButton> BtnGem7DaysClaim;
  std::array<Ref<GameObject>, kPassDays> Wait, On;
  Ref<Text> TxtTotalClaim, TxtClaimPerDay, TxtClaimCount, TxtTimeLeft;
  bool IsReCheckGem7Days = false;

  // ---- opening, closing, pages ----
  void OnOpen() override;
  void OnClose() override;
  bool OpenWhenLoaded() const override { return false; }
  void ScrollToIndex(int index);
  void CenterToIndex(int index);
  void OnScrollToIndex0() { ScrollToIndex(0); }
  void OnScrollToIndex1() { ScrollToIndex(1); }
  void OnScrollToIndex2() { ScrollToIndex(2); }
  void OnScrollToIndex3() { ScrollToIndex(3); }
  void OnScrollToIndex4() { ScrollToIndex(4); }
  void OnScrollToIndex5() { ScrollToIndex(5); }
  void CheckTabButtons(int index);
  void CheckSlideDots();
  void ScrollToNearest();
  void OnBeginDrag(const PointerInfo& pointer);
  void OnEndDrag(const PointerInfo& pointer);
  // Whether a page and its tab are offered now (0 until a special package is bought from
  // the shop, 5 past checkpoint 5).
  bool IsPageShown(int index) const;

  // ---- chests (ShopChests.cpp) ----
  void OnOpenChest1();
  void OnOpenChest2();
  void OnOpenChest3();
  void OnOpenChestAd1();
  void OnOpenChestAd2();
  void OnOpenChestAd1Done();
  void OnOpenChestAd2Done();
  void OnOpenChest3Free();
  void OpenChest(int type);
  void OnCloseOpenChest();
  void CheckButtons();
  void SetChestPriceText();
  Routine IUpdateTimer();
  // The free countdown's text: the golden chest's days and hours from one day on, else (and
  // always for silver) the hours part of the day (so exactly a day reads "0s").
  static std::string ChestTimeText(int type, int seconds);
  void OnCompleteAnim(TrackEntry& entry);
  void HandleAnimationStateEvent(TrackEntry& entry, const Event& e);
  // The chest view's skeleton has its listeners (the opening routine's one-time set-up).
  bool IsChestViewSetUp() const { return chestViewSetUp_; }
  SkeletonGraphic* ChestSkeleton() const;
  // The last opening's items, card 0 first (IIDs).
  const std::vector<int>& LastChestItems() const { return lastChestItems_; }

  // ---- offers (ShopOffers.cpp) ----
  void CheckSpecialPackage();
  void GrantSpecialPackage();
  void GrantGemPack(int pack);
  void GrantPiecePack(int pack);
  void ActivateGemPass();
  void On7DaysClaim();
  void HandleUIGem7Days();
  // The caption a slot of package `id` shows today (the random items name their rarity).
  std::string SpecialPackageCaption(int id) const;

  // ---- purchases: the sheet, then the product's hand-out ----
  void BuyProduct(const std::string& productId);
  void GrantProduct(const std::string& productId);
  // The store's price of a product on a button's text (as the purchase sheet will show it).
  static void ShowProductPrice(const Ref<Text>& text, const std::string& productId);

  // ---- rewarded videos (the free chests and the free coins) ----
  bool PaysAdReward(AdRewardType type) const override;
  void PayAdReward(const Reward& reward) override;

  // The draws' random source: the game's shared one unless a test gives its own.
  DrawRandom* random = nullptr;

  void VisitRefs(RefVisitor& v) override;

 protected:
  void Bind(ScreenBinder& bind) override;
  void Start() override;
  void LateUpdate() override;
  void OnClosed() override;

 private:
  Routine IOpen();
  Routine IOpenChest3Free();
  Routine I7DaysGem();
  void BindChestView(ScreenBinder& bind);
  void BindOffers(ScreenBinder& bind);
  void BindSkillShops(ScreenBinder& bind);
  void SetUpChestView();
  void GlideToPage(int index, bool animated);
  int LastShownPage() const;
  int FirstShownPage() const;
  void ShowPages();
  void FitPagesToView();
  void SetProductPrices();
  // A gem entry of the chest page: charge the type's price, or go to the gem page.
  void OpenChestForGems(ChestEntry entry);
  void SetOdds(const ChestOdds& odds);
  void SuspendChestButtons(int type);
  void ShowChestOpening(int type, const ChestOpening& opening);
  void RestartTimer();
  DrawRandom& Random() const;

  std::array<Ref<UIButton>, 6> gemPackButtons_;
  std::array<Ref<Text>, 6> gemPackPrices_;
  std::array<Ref<UIButton>, 4> piecePackButtons_;
  std::array<Ref<Text>, 4> piecePackPrices_;
  Ref<Text> specialPackagePrice_;
  std::array<Ref<Text>, 2> gemPassPrices_;
  std::array<Ref<GameObject>, kPages> tabHolders_;
  Ref<RectTransform> viewport_;
  Ref<RectTransform> content_;
  Ref<Text> discount_;
  RoutineHandle opening_;
  RoutineHandle timer_;
  RoutineHandle passTimer_;
  bool chestViewSetUp_ = false;
  bool openingSetUpDone_ = false;  // this visit's opening routine got past the chest view's set-up
  float fittedWidth_ = -1;
  std::vector<int> lastChestItems_;
  DelayedCallHandle closeLock_;
};
