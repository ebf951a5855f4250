#pragma once
// The equipment screen of the main menu: the hero in the middle with his four worn items
// and their attack and defence totals, the pieces owned, the mana skills, and a scrolling
// list of owned items as cards. Three parts, switched by their tabs: Equipped (open an item
// to upgrade or wear it), Evolve (merge three equal items) and Craft (dismantle items into
// pieces). Its four edge markers are world points at the battle view's edges: the play area
// that projectiles, enemies and debris keep to.
//
// The screen sits on its own canvas just under the hero's order: the hero is put at order 7
// to stand in front of it on the Equipped part and at 5 to go behind it on the others.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "equipment/DismantleYield.h"
#include "equipment/ItemList.h"
#include "platform/core/DelayedCalls.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Transform.h"
#include "platform/core/Vec2.h"
#include "services/PlayArea.h"
#include "ui/GameScreen.h"
#include "ui/equipment/InventoryPart.h"

class Animator;
class ButtonCategory;
class GridLayoutGroup;
class HeroDisplay;
class ItemInventoryPrefab;
class MaterialInventoryPrefab;
class RectTransform;
class ScrollRect;
class Text;
class UIButton;
class Image;

class InventoryController : public GameScreen, public PlayArea {
 public:
  static constexpr const char* kLayout = "inventory";
  static constexpr int kCraftSlots = 6;
  static constexpr int kHeroOrderInFront = 7;
  static constexpr int kHeroOrderBehind = 5;
  static constexpr double kCloseSeconds = 0.5;
  static constexpr double kPartHideSeconds = 0.25;
  static constexpr double kBackUnlockSeconds = 1;

  InventoryController();

  // ---- buttons ----
  Ref<UIButton> btnBack, btnSort, btnEvolve;
  Ref<Text> TxtSort, TxtEvolve;
  Ref<UIButton> BtnEquipped, BtnEvol, BtnCraft;
  Ref<UIButton> BtnGetMoreItem, BtnGetMoreMaterial, BtnGetMoreSkill;
  Ref<ButtonCategory> btnAll, btnWeapon, btnHelmet, btnArmor, btnShield;
  Ref<ButtonCategory> btnCurrent;

  // ---- views ----
  Ref<Text> TxtTitle;
  Ref<GameObject> MaterialsInventory;
  std::array<Ref<MaterialInventoryPrefab>, 4> Materials;  // by Category
  std::array<Ref<ItemInventoryPrefab>, 4> Equipped;       // by Category
  Ref<Text> TxtAttack, TxtDef, TxtHP;
  Ref<::Animator> Anim;
  Ref<::Animator> AnimEquipped, AnimEvolve, AnimCraft;
  Ref<Transform> Inventory;
  Ref<GridLayoutGroup> VerticalLayoutGroup;
  Ref<ScrollRect> ScrollRectInventory;
  Ref<Transform> TransformTop, TransformBot, TransformLeft, TransformRight;

  // ---- the Evolve part ----
  Ref<ItemInventoryPrefab> Card1, Card2, Card3;
  Ref<UIButton> BtnConfirmEvolve;
  Ref<Text> TxtGoldEvolve;
  int EvolveState = 0;

  // ---- the Craft part ----
  std::array<Ref<ItemInventoryPrefab>, kCraftSlots> ItemToCraft;
  std::array<Ref<GameObject>, kCraftSlots> Pluses;
  std::array<Ref<GameObject>, kCraftSlots> CraftEffect;
  std::array<Ref<MaterialInventoryPrefab>, 4> MaterialEarn;  // helmet, shield, armour, weapon
  Ref<UIButton> BtnConfirmCraft;
  Ref<Text> TxtCraftPrice;
  std::vector<int> ItemInventoryToCraft;  // the chosen items' indexes, in the order chosen
  int mH = 0, mS = 0, mA = 0, mW = 0, totalMaterialEarn = 0;

  // ---- mana skills ----
  std::array<Ref<GameObject>, 6> SkillInventory;  // by ManaSkillType: the owned counts
  std::array<Ref<GameObject>, 3> UsedSkill;       // the equipped queue's slots
  Ref<GameObject> SkillLocked, SkillInventoryZone;

  // ---- runtime ----
  std::vector<Ref<ItemInventoryPrefab>> ItemInventoryPrefabs;  // the list's card pool: grows, never shrinks
  ::ItemCategoryType ItemCategoryType = ::ItemCategoryType::All;
  ::SortType SortType = ::SortType::Rarity;
  InventoryPart Part = InventoryPart::Equippped;
  bool isOpening = false;
  bool canEvolve = false;

  // ---- opening and closing ----
  void OnOpen() override;
  // Back to the menu; the shop routes pass false to keep the menu from coming back.
  void OnBtnBack(bool playMainMenu = true);
  void OnBtnBackClick() { OnBtnBack(true); }
  // The base's close is the back button's.
  void OnClose() override { OnBtnBack(true); }
  bool OpenWhenLoaded() const override { return false; }

  // ---- parts, filters, sort ----
  void OnBtnEquipped();
  void OnBtnEvol();
  void OnBtnCraft();
  void OnEvolve();
  void OnSort();
  void OnFilter(::ItemCategoryType type, const Ref<ButtonCategory>& tab);

  // ---- refreshes (called after every change the item screens make) ----
  void ShowItemInventory();
  void OnUpdateMaterials();
  void OnEquip();
  void CheckCanEvolve();
  void OnCheckManaSkill();

  // ---- dismantle ----
  void AddItemToCraft(const ItemInventory& item);
  void OnConfirmCraft();
  // The dismantle sequence is under way (its choice is fixed; taps wait).
  bool IsCrafting() const { return crafting_; }

  // ---- evolve ----
  void ResetEvolve();
  void OnShowEvolveInventory();
  void ChooseFirstItemToEvolve(const ItemInventory& item);
  void ChooseSecondItemToEvolve(const ItemInventory& item);
  void ChooseThirdItemToEvolve(const ItemInventory& item);
  void UnchooseLastItemToEvolve(const ItemInventory& item);
  void UnchooseFirstItemToEvolve();
  void UnchooseSecondItemToEvolve();
  void UnchooseThirdItemToEvolve();
  void OnConfirmEvolve();
  // A tap on a list card in evolve mode.
  void OnEvolveCardTapped(const ItemInventoryPrefab& card);

  // ---- the play area's edges (world points at the battle view's edges) ----
  void CreateEdgeMarkers();
  bool Edges(Vec2& bottomLeft, Vec2& topRight) const override;
  // World heights between which list cards show their visual part: the screen's own top
  // and bottom edges.
  void CardBounds(float& top, float& bottom) const;

  // ---- what a test or the scripts read ----
  // The items the list cards show now, in order.
  std::vector<const ItemInventory*> ShownCards() const;
  bool IsPartRootShown(InventoryPart part) const;

 protected:
  void Bind(ScreenBinder& bind) override;
  void Awake() override;
  void OnDisable() override;
  void OnApplicationQuit() override;
  // A window resized while the screen is open: the hero is placed again for the new view.
  void LateUpdate() override;

 private:
  Routine IShowItemInventory();
  Routine ICraft(std::vector<int> items, DismantleYield yield);
  void GenerateInventory();
  void SwitchPart(InventoryPart part);
  void ApplyPart();
  void ApplyCraftPart();
  void ShowCraftChoice();
  void CheckMaterialEarnAfterCraft();
  void StartCraft(std::vector<int> items, DismantleYield yield);
  // Marks the fixed choice consumed and hands the pieces over, in one step; `credit`
  // adds them to the store at once instead of through the reward popup.
  void FinishCraft(bool credit);
  void SuspendForCraft(bool suspended);
  void ShowEvolveCard(const Ref<ItemInventoryPrefab>& card, const ItemInventory& item, bool equipped, bool masked);
  void ShowEvolveCopy(const Ref<ItemInventoryPrefab>& card, bool keepEquippedMark);
  bool HoldsChoice(const Ref<ItemInventoryPrefab>& card) const;
  bool IsChoice(const ItemInventory& item) const;
  void CheckBtnEvolve();
  void StartCeremony(bool paidWithGems);
  void HighlightTab(const Ref<ButtonCategory>& tab);
  Animator* PartAnimator(InventoryPart part) const;
  UIButton* PartTab(InventoryPart part) const;
  HeroDisplay* Hero() const;
  void SetHeroOrder(int order) const;
  void PlaceHero();
  void DrawSkillSlot(GameObject* slot, int skill, const std::string& count) const;

  std::array<DelayedCallHandle, 3> partHides_;  // by InventoryPart
  RoutineHandle listBuild_;
  DelayedCallHandle closing_;
  Ref<GameObject> edgeMarkers_;
  // The camera's view and place the hero was placed for while the screen shows him (none
  // while he stands in the menu).
  std::optional<std::pair<Vec2, Vec2>> heroPlacedFor_;
  // The dismantle in progress: the choice and yield fixed at its confirm.
  bool crafting_ = false;
  std::vector<int> craftItems_;
  DismantleYield craftYield_;
  RoutineHandle craftRun_;
};
