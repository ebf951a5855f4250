// The equipment screen: binding, opening and closing, the parts, the card list, filters and
// sort, the worn items and totals, the mana skills and the play area's markers. The evolve
// choice is in InventoryEvolve.cpp, the dismantle in InventoryCraft.cpp.
#include "ui/equipment/InventoryController.h"

#include <algorithm>
#include <cmath>

#include "battle/GameplayController.h"
#include "battle/Shooter.h"
#include "data/enums/ManaSkillType.h"
#include "platform/anim/AnimationState.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Animator.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenBinder.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "services/Battlefield.h"
#include "services/GamePlayResource.h"
#include "services/MatchWidth.h"
#include "state/DataManager.h"
#include "ui/HeroDisplay.h"
#include "ui/UIButton.h"
#include "ui/UIController.h"
#include "ui/equipment/ButtonCategory.h"
#include "ui/equipment/CardParts.h"
#include "ui/equipment/ItemInventoryPrefab.h"
#include "ui/equipment/MaterialInventoryPrefab.h"

using CardParts::Child;

namespace {
// Where the hero stands while the screen shows him, and where the menu has him.
constexpr Vec2 kHeroOnScreen{-7.34f, -2.631f};
constexpr Vec2 kHeroScaleOnScreen{0.8f, 0.8f};
constexpr Vec2 kHeroInMenu{-8.23f, -3.84f};

// The place above is the one for the menu's camera on a 16:9 screen. The slots around the
// hero sit on a canvas matching the height, so on other shapes he keeps the same spot across
// the camera's view and grows or shrinks with its height, standing where the slots are.
void PlaceHeroOnScreen(Transform& hero) {
  Vec2 at = kHeroOnScreen;
  Vec2 scale = kHeroScaleOnScreen;
  const Camera* camera = Camera::main();
  const Vec2 view = camera != nullptr ? camera->ViewSize() : Vec2{};
  // The correction applies only while the camera shows the menu's width, within a thousandth; with
  // another view, or no camera, the constants are used as they stand.
  if (view.x > 0 && std::abs(view.x - Battlefield::kMenuWidth) < 1e-3f) {
    // k is the view's height relative to the height a 16:9 screen would show at the same width. At
    // 16:9 it is 1; when the view is 1.25 times as high it is 1.25, and the hero's scale goes from
    // 0.8 to 1.0.
    const float k = view.y / (2 * MatchWidth::OrthographicSizeFor(Battlefield::kMenuWidth, 16, 9));
    // Moves the hero along with the camera and stretches his vertical distance from the view's
    // centre by k. The y terms add up to camera y plus k times (hero y minus menu view y), while x
    // only shifts.
    at = at + (camera->position() - Battlefield::kMenuView) + Vec2{0, (kHeroOnScreen.y - Battlefield::kMenuView.y) * (k - 1)};
    scale = scale * k;
  }
  hero.SetPosition(at);
  hero.SetLocalScale(scale);
}

// What the place above depends on: the camera's view and where it looks.
std::pair<Vec2, Vec2> CameraView() {
  const Camera* camera = Camera::main();
  // Without a camera this gives zero vectors, so a camera that appears or goes away also counts as
  // a change in LateUpdate.
  return camera != nullptr ? std::pair{camera->ViewSize(), camera->position()} : std::pair<Vec2, Vec2>{};
}

// The names double as the last part of widget paths in Bind, and their index picks the slot in
// Materials, Equipped and MaterialEarn. Reordering them would put cards and counters under the
// wrong category.
constexpr std::array<const char*, 4> kKinds{"Helmet", "Shield", "Armor", "Weapon"};  // by Category
// The index is the skill number used in the store's Skills and UsedSkill lists. The names are
// widget names in the layout, and kSkillSprites must keep the same order.
constexpr std::array<const char*, 6> kSkills{"Freeze", "Fire", "Lightning", "Bounce", "Double", "Multi"};
constexpr std::array<const char*, 6> kSkillSprites{"skill_freeze", "skill_fire", "skill_lightning",
                                                   "skill_bounce", "skill_double", "skill_multi"};

std::shared_ptr<Sprite> Icon(const std::string& name) { return Sprite::LoadAsset("sprites/icons/" + name + ".svg"); }

void Suspend(const Ref<UIButton>& button, bool suspended) {
  if (UIButton* b = button.Get()) b->SuspendClick(suspended);
}

void Look(const Ref<UIButton>& button, bool enabled) {
  UIButton* b = button.Get();
  if (b == nullptr) return;
  if (enabled)
    b->OnEnableButton();
  else
    b->OnDisableButton();
}

GameplayController* Battle() { return GameplayController::Existing(); }

// The menu's canvas and the battle's aim surface sort above this screen (which shares the
// hero's layer), so while the screen is open they let the taps through to it.
void MenuTakesTaps(UIController* hub, bool takes) {
  // Works as a pair: OnOpen passes false, and the delayed end of OnBtnBack passes true. A close
  // that skipped the second call would leave the menu and the aim surface deaf to taps.
  GameObject* menu = hub != nullptr ? hub->MainMenuUI.Get() : nullptr;
  if (CanvasGroup* group = menu != nullptr ? menu->GetComponent<CanvasGroup>() : nullptr) group->blocksRaycasts = takes;
  if (Shooter* aim = Shooter::Existing()) {
    if (Image* surface = aim->GetComponent<Image>()) surface->raycastTarget = takes;
  }
}

void SetEvolving(bool evolving) {
  // The mode lives on the battle controller, not on this screen. With no battle the setting is
  // dropped and IsEvolving() reads false, so ShowItemInventory builds the ordinary list.
  if (GameplayController* battle = Battle()) battle->IsEvolving = evolving;
}

bool IsEvolving() {
  const GameplayController* battle = Battle();
  return battle != nullptr && battle->IsEvolving;
}

template <class T>
Ref<T> PartOf(ScreenBinder& bind, const std::string& path, T* (*make)(GameObject&)) {
  // A path with no object gives an empty Ref, and make is not called. Users of the bound members
  // therefore test Get() before touching a part.
  Ref<GameObject> go;
  bind.Widget(path, go);
  return go ? Ref<T>(make(*go)) : Ref<T>();
}

Ref<UIButton> ButtonAt(ScreenBinder& bind, const std::string& path) { return PartOf<UIButton>(bind, path, &UIButton::On); }
}  // namespace

InventoryController::InventoryController() {
  fullScreen = true;
  // The same animation state and duration that OnBtnBack uses for its own close; change them
  // together.
  hideState = "Popdown";
  hideSeconds = kCloseSeconds;
}

// ---------------------------------------------------------------- binding

void InventoryController::Bind(ScreenBinder& bind) {
  bind.Widget("", Anim);
  bind.Widget("Left/TxtTitle", TxtTitle);
  btnBack = ButtonAt(bind, "Left/btnBack");
  btnSort = ButtonAt(bind, "Right/Filters/btnSort");
  bind.Widget("Right/Filters/btnSort/Text", TxtSort);
  btnEvolve = ButtonAt(bind, "Right/Filters/btnEvolve");
  bind.Widget("Right/Filters/btnEvolve/Text", TxtEvolve);
  BtnEquipped = ButtonAt(bind, "Right/PartTabs/BtnEquipped");
  BtnEvol = ButtonAt(bind, "Right/PartTabs/BtnEvol");
  BtnCraft = ButtonAt(bind, "Right/PartTabs/BtnCraft");
  BtnGetMoreItem = ButtonAt(bind, "Right/ScrollRectInventory/Viewport/Content/BtnGetMoreItem");
  BtnGetMoreMaterial = ButtonAt(bind, "Left/MaterialsInventory/Row/BtnGetMoreMaterial");
  BtnGetMoreSkill = ButtonAt(bind, "Left/EquippedPart/Skills/BtnGetMoreSkill");
  // Gives the evolve tab and the evolve toggle their badge object, which the ShowNotification and
  // HideNotification calls further down work with.
  for (Ref<UIButton>* withBadge : {&BtnEvol, &btnEvolve}) {
    if (UIButton* b = withBadge->Get()) b->Notification = Child(b->gameObject(), "Badge");
  }

  // The "All" tab has no sprite name, so it is made with two null sprites; the others get a lit
  // and an unlit icon.
  const struct {
    const char* path;
    Ref<ButtonCategory>* member;
    const char* sprite;
  } tabs[] = {
      {"Right/Filters/Tabs/All", &btnAll, nullptr},
      {"Right/Filters/Tabs/Weapon", &btnWeapon, "category_weapon"},
      {"Right/Filters/Tabs/Helmet", &btnHelmet, "category_helmet"},
      {"Right/Filters/Tabs/Armor", &btnArmor, "category_armor"},
      {"Right/Filters/Tabs/Shield", &btnShield, "category_shield"},
  };
  for (const auto& tab : tabs) {
    Ref<GameObject> go;
    bind.Widget(tab.path, go);
    if (!go) continue;
    // The lit icon is the unlit name plus "_on": the weapon tab loads category_weapon_on for the
    // lit state and category_weapon for the unlit one.
    std::shared_ptr<Sprite> on = tab.sprite ? Icon(std::string(tab.sprite) + "_on") : nullptr;
    std::shared_ptr<Sprite> off = tab.sprite ? Icon(tab.sprite) : nullptr;
    *tab.member = ButtonCategory::On(*go, std::move(on), std::move(off));
  }

  bind.Widget("Left/MaterialsInventory", MaterialsInventory);
  // One category index fills three arrays at once, so Materials[c], Equipped[c] and
  // MaterialEarn[c] belong to the same kind of item.
  for (size_t c = 0; c < kKinds.size(); ++c) {
    Materials[c] = PartOf<MaterialInventoryPrefab>(bind, std::string("Left/MaterialsInventory/Row/") + kKinds[c],
                                                 &MaterialInventoryPrefab::On);
    Equipped[c] = PartOf<ItemInventoryPrefab>(bind, std::string("Left/EquippedPart/Slots/") + kKinds[c] + "/Card",
                                            &ItemInventoryPrefab::On);
    MaterialEarn[c] = PartOf<MaterialInventoryPrefab>(bind, std::string("Left/CraftPart/MaterialEarn/") + kKinds[c],
                                                    &MaterialInventoryPrefab::On);
  }
  bind.Widget("Left/EquippedPart/Slots/Attack/TxtAttack", TxtAttack);
  bind.Widget("Left/EquippedPart/Slots/Defense/TxtDef", TxtDef);
  bind.Widget("Left/EquippedPart/Slots/TxtHP", TxtHP);
  bind.Widget("Left/EquippedPart", AnimEquipped);
  bind.Widget("Left/EvolvePart", AnimEvolve);
  bind.Widget("Left/CraftPart", AnimCraft);
  bind.Widget("Right/ScrollRectInventory/Viewport/Content", Inventory);
  // The same object as Inventory, bound a second time for its layout component. Despite the
  // member's name it is used as a GridLayoutGroup, which IShowItemInventory switches off and on.
  bind.Widget("Right/ScrollRectInventory/Viewport/Content", VerticalLayoutGroup);
  bind.Widget("Right/ScrollRectInventory", ScrollRectInventory);

  Card3 = PartOf<ItemInventoryPrefab>(bind, "Left/EvolvePart/Stage/Top/Card3", &ItemInventoryPrefab::On);
  Card1 = PartOf<ItemInventoryPrefab>(bind, "Left/EvolvePart/Stage/LeftCard/Card1", &ItemInventoryPrefab::On);
  Card2 = PartOf<ItemInventoryPrefab>(bind, "Left/EvolvePart/Stage/RightCard/Card2", &ItemInventoryPrefab::On);
  BtnConfirmEvolve = ButtonAt(bind, "Left/EvolvePart/BtnConfirmEvolve");
  bind.Widget("Left/EvolvePart/BtnConfirmEvolve/Price/TxtGoldEvolve", TxtGoldEvolve);

  // Slots are numbered from 0 in the layout, and the number is also the index of the card, the
  // plus sign and the effect that belong together.
  for (int i = 0; i < kCraftSlots; ++i) {
    const std::string slot = "Left/CraftPart/Slots/Slot" + std::to_string(i);
    ItemToCraft[static_cast<size_t>(i)] = PartOf<ItemInventoryPrefab>(bind, slot + "/Card", &ItemInventoryPrefab::On);
    bind.Widget(slot + "/Plus", Pluses[static_cast<size_t>(i)]);
    bind.Widget(slot + "/Effect", CraftEffect[static_cast<size_t>(i)]);
  }
  BtnConfirmCraft = ButtonAt(bind, "Left/CraftPart/BtnConfirmCraft");
  bind.Widget("Left/CraftPart/BtnConfirmCraft/Price/TxtCraftPrice", TxtCraftPrice);

  const std::string skills = "Left/EquippedPart/Skills/";
  for (size_t k = 0; k < kSkills.size(); ++k) bind.Widget(skills + "SkillInventoryZone/" + kSkills[k], SkillInventory[k]);
  for (size_t k = 0; k < UsedSkill.size(); ++k)
    bind.Widget(skills + "SkillInventoryZone/UsedSkill" + std::to_string(k), UsedSkill[k]);
  bind.Widget(skills + "SkillLocked", SkillLocked);
  bind.Widget(skills + "SkillInventoryZone", SkillInventoryZone);

  // Every button named above, bound once.
  const Ref<InventoryController> self(this);
  // Takes the handler as a member pointer, so one lambda serves all the plain buttons. The helper
  // captures self by reference because it is used only within Bind; the stored callback takes its
  // own copy, as it outlives this call.
  auto on = [&self](const Ref<UIButton>& button, void (InventoryController::*handler)()) {
    if (UIButton* b = button.Get())
      b->SetUpEvent([self, handler] {
        if (InventoryController* s = self.Get()) (s->*handler)();
      });
  };
  on(btnBack, &InventoryController::OnBtnBackClick);
  on(btnSort, &InventoryController::OnSort);
  on(btnEvolve, &InventoryController::OnEvolve);
  on(BtnEquipped, &InventoryController::OnBtnEquipped);
  on(BtnEvol, &InventoryController::OnBtnEvol);
  on(BtnCraft, &InventoryController::OnBtnCraft);
  on(BtnConfirmCraft, &InventoryController::OnConfirmCraft);
  on(BtnConfirmEvolve, &InventoryController::OnConfirmEvolve);
  // These buttons go through the hub rather than closing the screen themselves. The page number is
  // copied into the callback, and the screen itself is not needed there.
  const auto shop = [&self](const Ref<UIButton>& button, int page) {
    if (UIButton* b = button.Get())
      b->SetUpEvent([page] {
        if (UIController* hub = UIController::Existing()) hub->CheckCloseInventory(page);
      });
  };
  shop(BtnGetMoreItem, 1);
  shop(BtnGetMoreMaterial, 4);
  shop(BtnGetMoreSkill, 5);
  const std::pair<Ref<ButtonCategory>*, ::ItemCategoryType> filters[] = {
      {&btnAll, ::ItemCategoryType::All},       {&btnWeapon, ::ItemCategoryType::Weapon},
      {&btnHelmet, ::ItemCategoryType::Helmet}, {&btnArmor, ::ItemCategoryType::Armor},
      {&btnShield, ::ItemCategoryType::Shield},
  };
  // Each callback copies the tab's Ref at this moment, so the tabs have to be bound before this
  // loop, as they are above. OnFilter uses the copy to tell which tab is to be lit.
  for (const auto& [tab, type] : filters) {
    if (ButtonCategory* b = tab->Get())
      b->SetUpEvent([self, type, which = *tab] {
        if (InventoryController* s = self.Get()) s->OnFilter(type, which);
      });
  }
}

void InventoryController::Awake() {
  GameScreen::Awake();
  // The yield counters show helmet, shield, armour and weapon pieces, in that order.
  for (size_t c = 0; c < MaterialEarn.size(); ++c) {
    // The array index is cast straight to Category, which holds because Bind filled both rows in
    // kKinds order.
    if (MaterialInventoryPrefab* counter = MaterialEarn[c].Get()) counter->SetupData(static_cast<Category>(c));
  }
  for (size_t c = 0; c < Materials.size(); ++c) {
    if (MaterialInventoryPrefab* counter = Materials[c].Get()) counter->SetupData(static_cast<Category>(c));
  }
}

// ---------------------------------------------------------------- the hero

HeroDisplay* InventoryController::Hero() const {
  // The hero belongs to the hub, not to this screen, so he is looked up on every call. The result
  // is null when the hub, his transform or the HeroDisplay component is absent.
  const UIController* hub = UIController::Existing();
  const Transform* hero = hub != nullptr ? hub->PlayerTransform.Get() : nullptr;
  return hero != nullptr ? hero->gameObject()->GetComponent<HeroDisplay>() : nullptr;
}

void InventoryController::SetHeroOrder(int order) const {
  if (HeroDisplay* hero = Hero()) hero->SetSortingOrder(order);
}

void InventoryController::PlaceHero() {
  UIController* hub = UIController::Existing();
  Transform* hero = hub != nullptr ? hub->PlayerTransform.Get() : nullptr;
  if (hero == nullptr) return;
  PlaceHeroOnScreen(*hero);
  // Remembers the camera view this placement was made for; LateUpdate compares against it.
  heroPlacedFor_ = CameraView();
}

void InventoryController::LateUpdate() {
  // Places the hero again when the camera has moved or changed size since the last placement. The
  // record is emptied when the screen has closed, so he is not pulled away from his place in the
  // menu.
  if (heroPlacedFor_ && *heroPlacedFor_ != CameraView()) PlaceHero();
}

// ---------------------------------------------------------------- opening and closing

void InventoryController::OnOpen() {
  // Opening again during the closing delay must cancel the pending end of the close, which would
  // otherwise hide the screen just opened.
  DelayedCalls::Kill(closing_);
  if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
  GameScreen::OnOpen();
  isOpening = true;
  UIController* hub = UIController::Existing();
  // Back is locked while the screen comes in and released by the delayed call at the end. The
  // hub's two buttons stay locked until OnBtnBack's delayed part runs.
  Suspend(btnBack, true);
  if (hub != nullptr) {
    Suspend(hub->btnInventory, true);
    Suspend(hub->btnShop, true);
  }

  CardParts::SetActive(MaterialsInventory.Get(), true);
  // The tabs are set directly instead of through SwitchPart, which does nothing when the wanted
  // part is already the current one.
  Look(BtnEquipped, true);
  Look(BtnEvol, false);
  Look(BtnCraft, false);
  CheckCanEvolve();

  Part = InventoryPart::Equippped;
  for (InventoryPart part : {InventoryPart::Equippped, InventoryPart::Evolve, InventoryPart::Craft}) {
    // A hide left over from a switch made before the screen was last closed would otherwise blank
    // a part after it has been set here.
    DelayedCalls::Kill(partHides_[static_cast<size_t>(part)]);
    if (Animator* anim = PartAnimator(part)) anim->gameObject()->SetActive(part == InventoryPart::Equippped);
  }
  if (Animator* anim = AnimEquipped.Get()) anim->Play("InventoryPartIn");
  if (Text* title = TxtTitle.Get()) title->SetText("Equipped");

  SetHeroOrder(kHeroOrderInFront);
  if (Animator* anim = Anim.Get()) anim->Play("Popup");
  // Has to come before ShowItemInventory below, which picks the evolve list or the ordinary one by
  // this flag.
  SetEvolving(false);
  PlaceHero();
  if (HeroDisplay* hero = Hero()) hero->PlayMenuIdle();

  if (Text* label = TxtEvolve.Get()) label->SetText("Evolve");
  for (const Ref<UIButton>* shortcut : {&BtnGetMoreItem, &BtnGetMoreMaterial, &BtnGetMoreSkill}) {
    if (UIButton* b = shortcut->Get()) b->gameObject()->SetActive(true);
  }

  // The category goes back to All on each opening, in step with the highlighted tab. SortType is
  // left alone, so the chosen order survives closing and reopening.
  ItemCategoryType = ::ItemCategoryType::All;
  HighlightTab(btnAll);

  // The pool has to grow before the list is shown, because the list fills existing cards and
  // creates none.
  GenerateInventory();
  ShowItemInventory();
  OnUpdateMaterials();
  OnEquip();
  OnCheckManaSkill();

  // New cards are added under the same Content object, so the button is moved behind them again to
  // stay at the end of the grid.
  if (UIButton* more = BtnGetMoreItem.Get()) more->transform()->SetAsLastSibling();
  if (hub != nullptr) {
    if (Animator* menu = hub->AnimMainMenu.Get()) menu->Play("MainMenuPopdown");
  }
  MenuTakesTaps(hub, false);
  const Ref<InventoryController> self(this);
  DelayedCalls::After(this, kBackUnlockSeconds, [self] {
    if (InventoryController* s = self.Get()) Suspend(s->btnBack, false);
  });
}

void InventoryController::OnBtnBack(bool playMainMenu) {
  // A second press during the closing delay, or a call on a hidden screen, does nothing, so the
  // close is not started twice.
  if (!gameObject()->activeSelf() || DelayedCalls::IsPending(closing_)) return;
  // A dismantle under way is completed first: the fee is never paid without the pieces.
  if (crafting_) FinishCraft(false);
  Suspend(btnBack, true);
  if (Animator* anim = Anim.Get()) anim->Play("Popdown");
  if (DataManager* store = DataManager::Existing()) store->ClearNewItem();
  const Ref<InventoryController> self(this);
  // The rest waits until the popdown animation has had its time. The handle lets OnOpen cancel it
  // and lets the check above see that a close is under way.
  closing_ = DelayedCalls::After(this, kCloseSeconds, [self, playMainMenu] {
    InventoryController* s = self.Get();
    if (s == nullptr) return;
    s->isOpening = false;
    s->SetHeroOrder(kHeroOrderBehind);
    UIController* hub = UIController::Existing();
    if (hub != nullptr) {
      Suspend(hub->btnInventory, false);
      Suspend(hub->btnShop, false);
      MenuTakesTaps(hub, true);
      // Callers that pass false still get the full close, just without the menu's return
      // animation.
      if (playMainMenu) {
        if (Animator* menu = hub->AnimMainMenu.Get()) menu->Play("MainMenuPopup");
      }
      if (Transform* hero = hub->PlayerTransform.Get()) {
        hero->gameObject()->SetActive(true);
        hero->SetPosition(kHeroInMenu);
        hero->SetLocalScale({1, 1});
      }
      // Stops LateUpdate from following the camera, which would drag the hero from the menu place
      // just set back to the equipment screen's.
      s->heroPlacedFor_.reset();
    }
    if (HeroDisplay* hero = s->Hero()) hero->PlayBattleIdle();
    SetEvolving(false);
    s->gameObject()->SetActive(false);
    // The canvas goes back to the menu's width match; the menu's return is played above.
    if (hub != nullptr) hub->FullScreenClosed(*s);
  });
}

void InventoryController::OnDisable() {
  // Hidden with a dismantle under way (the shop's route, a reload): it completes now.
  if (crafting_) FinishCraft(false);
  GameScreen::OnDisable();
}

void InventoryController::OnApplicationQuit() {
  // The reward popup would never be closed: the pieces go straight into the record.
  if (crafting_) {
    FinishCraft(true);
    // Saving comes after FinishCraft, so the saved record includes the outcome of the dismantle.
    if (DataManager* store = DataManager::Existing()) store->Save();
  }
}

// ---------------------------------------------------------------- parts

Animator* InventoryController::PartAnimator(InventoryPart part) const {
  switch (part) {
    case InventoryPart::Equippped: return AnimEquipped.Get();
    case InventoryPart::Evolve: return AnimEvolve.Get();
    case InventoryPart::Craft: return AnimCraft.Get();
  }
  // Reached for a value outside the three parts; callers treat null as a part with nothing to
  // animate or hide.
  return nullptr;
}

UIButton* InventoryController::PartTab(InventoryPart part) const {
  switch (part) {
    case InventoryPart::Equippped: return BtnEquipped.Get();
    case InventoryPart::Evolve: return BtnEvol.Get();
    case InventoryPart::Craft: return BtnCraft.Get();
  }
  return nullptr;
}

bool InventoryController::IsPartRootShown(InventoryPart part) const {
  const Animator* anim = PartAnimator(part);
  // This is about the root object, not about Part: after a switch the old part still counts as
  // shown until its delayed hide runs.
  return anim != nullptr && anim->gameObject()->activeSelf();
}

void InventoryController::OnBtnEquipped() { SwitchPart(InventoryPart::Equippped); }
void InventoryController::OnBtnEvol() { SwitchPart(InventoryPart::Evolve); }
void InventoryController::OnBtnCraft() { SwitchPart(InventoryPart::Craft); }

void InventoryController::SwitchPart(InventoryPart part) {
  // Switching is refused while a dismantle runs, so the craft part stays up until FinishCraft has
  // dealt with it.
  if (part == Part || crafting_) return;
  const InventoryPart old = Part;
  if (Animator* anim = PartAnimator(old)) {
    anim->Play("InventoryPartOut");
    const Ref<Animator> root(anim);
    // Each part has its own hide handle. Going Equipped, Craft, Equipped within kPartHideSeconds
    // cancels the hide of Equipped below, while the one for Craft still runs.
    partHides_[static_cast<size_t>(old)] = DelayedCalls::After(this, kPartHideSeconds, [root] {
      if (Animator* a = root.Get()) a->gameObject()->SetActive(false);
    });
  }
  if (UIButton* tab = PartTab(old)) tab->OnDisableButton();

  Part = part;
  // A hide still pending from a quick switch away would empty the part shown now.
  DelayedCalls::Kill(partHides_[static_cast<size_t>(part)]);
  if (Animator* anim = PartAnimator(part)) {
    anim->gameObject()->SetActive(true);
    anim->Play("InventoryPartIn");
  }
  if (UIButton* tab = PartTab(part)) tab->OnEnableButton();
  // The confirm button starts out disabled each time the craft part is entered.
  if (part == InventoryPart::Craft) Look(BtnConfirmCraft, false);
  ApplyPart();
}

void InventoryController::ApplyPart() {
  CardParts::SetActive(MaterialsInventory.Get(), Part != InventoryPart::Evolve);
  if (Text* title = TxtTitle.Get())
    title->SetText(Part == InventoryPart::Equippped ? "Equipped" : Part == InventoryPart::Evolve ? "Evolve" : "Craft");
  // Set before the switch below, because ShowItemInventory reads the flag to decide which list to
  // build.
  SetEvolving(Part == InventoryPart::Evolve);
  switch (Part) {
    case InventoryPart::Equippped:
      SetHeroOrder(kHeroOrderInFront);
      CheckCanEvolve();
      ShowItemInventory();
      OnEquip();
      if (HeroDisplay* hero = Hero()) hero->PlayMenuIdle();
      break;
    case InventoryPart::Evolve:
      SetHeroOrder(kHeroOrderBehind);
      ResetEvolve();
      // The badge has done its work once the part is open. The other two cases call
      // CheckCanEvolve, so it comes back on leaving if an item can still evolve.
      if (UIButton* tab = BtnEvol.Get()) tab->HideNotification();
      break;
    case InventoryPart::Craft:
      CheckCanEvolve();
      ApplyCraftPart();
      SetHeroOrder(kHeroOrderBehind);
      break;
  }
  const bool shortcuts = Part == InventoryPart::Equippped;
  for (const Ref<UIButton>* shortcut : {&BtnGetMoreItem, &BtnGetMoreMaterial, &BtnGetMoreSkill}) {
    if (UIButton* b = shortcut->Get()) b->gameObject()->SetActive(shortcuts);
  }
}

void InventoryController::OnEvolve() {
  // The toggle reads the present mode from the battle's flag and flips it; Part is not changed
  // here, unlike with the evolve tab.
  const bool entering = !IsEvolving();
  CardParts::SetActive(MaterialsInventory.Get(), !entering);
  if (Text* label = TxtEvolve.Get()) label->SetText(entering ? "Equipment" : "Evolve");
  if (Text* title = TxtTitle.Get()) title->SetText(entering ? "Evolve" : "Equipped");
  SetEvolving(entering);
  if (entering) {
    if (Animator* anim = Anim.Get()) anim->Play("Evolve");
    SetHeroOrder(kHeroOrderBehind);
    ResetEvolve();
    if (UIButton* toggle = btnEvolve.Get()) toggle->HideNotification();
  } else {
    if (Animator* anim = Anim.Get()) anim->Play("Equipped");
    SetHeroOrder(kHeroOrderInFront);
    // Uses the result of the last CheckCanEvolve call rather than searching the inventory again.
    if (canEvolve) {
      if (UIButton* toggle = btnEvolve.Get()) toggle->ShowNotification();
    }
    ShowItemInventory();
    if (HeroDisplay* hero = Hero()) hero->PlayMenuIdle();
  }
}

// ---------------------------------------------------------------- the card list

void InventoryController::GenerateInventory() {
  DataManager* store = DataManager::Existing();
  Transform* parent = Inventory.Get();
  if (store == nullptr || parent == nullptr) return;
  const Template& card = GamePlayResource::Existing() && GamePlayResource::Existing()->ItemInventoryPrefab
                             ? *GamePlayResource::Existing()->ItemInventoryPrefab
                             : ItemInventoryPrefab::Prefab();
  // On the first fill the cards show the inventory at once, in its stored order. Cards added later
  // start hidden and are filled by the list routine: growing from 12 to 15 items adds ItemCard12
  // to ItemCard14, all inactive.
  const bool fresh = ItemInventoryPrefabs.empty();
  while (ItemInventoryPrefabs.size() < store->Inventory.size()) {
    GameObject* go = GameObject::Instantiate(card, parent);
    ItemInventoryPrefab* prefab = go != nullptr ? ItemInventoryPrefab::On(*go) : nullptr;
    // Leaving the loop is needed here: the pool would not have grown, so the loop condition would
    // stay true for good.
    if (prefab == nullptr) break;
    // Each card by its place in the pool ("ItemCard0", ...), so a script can tap it.
    go->name = "ItemCard" + std::to_string(ItemInventoryPrefabs.size());
    if (fresh) prefab->SetupData(store->Inventory[ItemInventoryPrefabs.size()], false, false, false, false, false, true,
                                 false, false);
    else
      go->SetActive(false);
    ItemInventoryPrefabs.emplace_back(prefab);
  }
}

void InventoryController::ShowItemInventory() {
  // The list is not built while the screen is hidden; OnOpen activates the object first and then
  // asks for it.
  if (!gameObject()->activeInHierarchy()) return;
  if (IsEvolving()) {
    OnShowEvolveInventory();
    return;
  }
  // Quick changes of filter or sort must not leave two builds working on the same cards. If the
  // stopped one had already switched the grid off, the new one switches it on again at its end.
  StopRoutine(listBuild_);
  listBuild_ = StartRoutine(IShowItemInventory());
}

Routine InventoryController::IShowItemInventory() {
  // The list is taken a frame later, as it is then (the pool follows the inventory only
  // when the screen opens).
  co_await NextFrame();
  DataManager* store = DataManager::Existing();
  if (store == nullptr) co_return;
  // These point into the store's inventory, so they are used up before the next wait and not kept
  // across it, when the inventory could change.
  const std::vector<ItemInventory*> items = ItemList::Cards(store->Inventory, ItemCategoryType, SortType);
  const bool crafting = Part == InventoryPart::Craft;
  size_t i = 0;
  // Bounded by both the items and the pool: with 15 items and 12 cards the first 12 in sort order
  // are shown.
  for (; i < items.size() && i < ItemInventoryPrefabs.size(); ++i) {
    const ItemInventory& item = *items[i];
    // Items picked for dismantling are marked by IID, and only in the craft part; elsewhere the
    // craft choice has no effect on the list.
    const bool chosen = crafting && std::find(ItemInventoryToCraft.begin(), ItemInventoryToCraft.end(), item.IID) !=
                                        ItemInventoryToCraft.end();
    if (ItemInventoryPrefab* card = ItemInventoryPrefabs[i].Get())
      card->SetupData(item, false, chosen, false, false, false, true, item.New, false);
  }
  // Cards left over from a longer list are hidden, not destroyed. A filter that leaves 5 items in
  // a pool of 12 hides cards 5 to 11.
  for (; i < ItemInventoryPrefabs.size(); ++i) {
    if (ItemInventoryPrefab* card = ItemInventoryPrefabs[i].Get()) card->gameObject()->SetActive(false);
  }
  // The grid is off for one frame after the cards have changed and is then switched on again. It
  // is fetched anew after the wait, as it may be gone by then.
  if (GridLayoutGroup* layout = VerticalLayoutGroup.Get()) layout->SetEnabled(false);
  co_await NextFrame();
  if (GridLayoutGroup* layout = VerticalLayoutGroup.Get()) layout->SetEnabled(true);
}

std::vector<const ItemInventory*> InventoryController::ShownCards() const {
  std::vector<const ItemInventory*> shown;
  DataManager* store = DataManager::Existing();
  if (store == nullptr) return shown;
  for (const Ref<ItemInventoryPrefab>& ref : ItemInventoryPrefabs) {
    const ItemInventoryPrefab* card = ref.Get();
    // Hidden cards still hold the item of an earlier list, so the active flag decides what counts
    // as shown. The result keeps the pool's order.
    if (card == nullptr || !card->gameObject()->activeSelf()) continue;
    if (const ItemInventory* live = card->LiveItem()) shown.push_back(live);
  }
  return shown;
}

// ---------------------------------------------------------------- filters and sort

void InventoryController::OnFilter(::ItemCategoryType type, const Ref<ButtonCategory>& tab) {
  if (crafting_) return;
  ItemCategoryType = type;
  // Tapping the lit tab again ends here without a rebuild. The test comes before HighlightTab,
  // which makes the tapped tab the current one.
  if (btnCurrent && btnCurrent.Get() == tab.Get()) return;
  HighlightTab(tab);
  if (IsEvolving())
    OnShowEvolveInventory();
  else
    ShowItemInventory();
}

void InventoryController::HighlightTab(const Ref<ButtonCategory>& tab) {
  if (btnCurrent && btnCurrent.Get() == tab.Get()) return;
  // On opening every tab is put right, whatever the layout built them as.
  for (const Ref<ButtonCategory>* each : {&btnAll, &btnWeapon, &btnHelmet, &btnArmor, &btnShield}) {
    ButtonCategory* b = each->Get();
    if (b == nullptr || b == tab.Get()) continue;
    // Enable catches a tab that is lit although it was not the current one, as can happen before
    // the first highlight, when btnCurrent is still empty.
    if (b == btnCurrent.Get() || b->Enable) b->OnDisableButton();
  }
  if (ButtonCategory* b = tab.Get()) b->OnEnableButton();
  btnCurrent = tab;
}

void InventoryController::OnSort() {
  if (crafting_) return;
  SortType = SortType == ::SortType::Rarity ? ::SortType::Level : ::SortType::Rarity;
  if (Text* label = TxtSort.Get()) label->SetText("By " + std::string(ItemList::SortName(SortType)));
  // In evolve mode just the label and the stored order change; the ordinary list picks up the new
  // order when it is next built.
  if (!IsEvolving()) ShowItemInventory();
}

// ---------------------------------------------------------------- refreshes

void InventoryController::OnUpdateMaterials() {
  for (const Ref<MaterialInventoryPrefab>& counter : Materials) {
    if (MaterialInventoryPrefab* c = counter.Get()) c->LoadQty();
  }
}

void InventoryController::OnEquip() {
  DataManager* store = DataManager::Existing();
  if (store == nullptr) return;
  for (size_t c = 0; c < Equipped.size(); ++c) {
    ItemInventoryPrefab* card = Equipped[c].Get();
    if (card == nullptr) continue;
    const ItemInventory* worn = store->GetEquippedItem(static_cast<int>(c));
    // An empty slot hides its card, so an item taken off, or consumed by an evolve, disappears
    // from the hero's slots here.
    card->gameObject()->SetActive(worn != nullptr);
    if (worn != nullptr) card->SetupData(*worn, false, false, false, false, false, true, false, true);
  }
  const ItemInventory* weapon = store->GetEquippedItem(static_cast<int>(Category::Weapon));
  const ItemInventory* shield = store->GetEquippedItem(static_cast<int>(Category::Shield));
  const ItemInventory* armor = store->GetEquippedItem(static_cast<int>(Category::Armor));
  const ItemInventory* helmet = store->GetEquippedItem(static_cast<int>(Category::Helmet));
  // Attack is summed from weapon, shield and armour, defence from helmet, shield and armour. An
  // empty slot is passed as null.
  if (Text* t = TxtAttack.Get()) t->SetText(std::to_string(ItemInventory::TotalAttack(weapon, shield, armor)));
  if (Text* t = TxtDef.Get()) t->SetText(std::to_string(ItemInventory::TotalDefense(helmet, shield, armor)));
}

void InventoryController::CheckCanEvolve() {
  const DataManager* store = DataManager::Existing();
  // One item that can evolve is enough, and the search stops there. Without a store the answer is
  // false and the badge is hidden.
  canEvolve = store != nullptr && std::any_of(store->Inventory.begin(), store->Inventory.end(),
                                              [](const ItemInventory& item) { return item.CanEvolve(); });
  if (UIButton* tab = BtnEvol.Get()) {
    if (canEvolve)
      tab->ShowNotification();
    else
      tab->HideNotification();
  }
}

void InventoryController::DrawSkillSlot(GameObject* slot, int skill, const std::string& count) const {
  if (slot == nullptr) return;
  slot->SetActive(true);
  if (Image* icon = CardParts::ChildComponent<Image>(slot, "Icon")) {
    // The range check protects the sprite table. A negative skill, which OnCheckManaSkill passes
    // to blank a slot, loads nothing and hides the icon below.
    if (skill >= 0 && skill < static_cast<int>(kSkillSprites.size()))
      icon->SetSprite(Icon(kSkillSprites[static_cast<size_t>(skill)]));
    icon->gameObject()->SetActive(skill >= 0);
  }
  if (Text* qty = CardParts::ChildComponent<Text>(slot, "TxtQty")) {
    qty->SetText(count);
    // The test is on the text, so it depends on CountText writing a zero as "x0". The queue slots
    // pass an empty text and stay white.
    qty->color = count == "x0" ? CardParts::kShort : Color::White();
  }
}

void InventoryController::OnCheckManaSkill() {
  const DataManager* store = DataManager::Existing();
  if (store == nullptr) return;
  // The three slots show the queue; the six counts what is owned.
  for (const Ref<GameObject>& slot : UsedSkill) DrawSkillSlot(slot.Get(), -1, "");
  for (size_t k = 0; k < SkillInventory.size(); ++k) {
    // The store's list may be shorter than the six slots; a skill it has no entry for counts as 0.
    const int owned = k < store->Skills.size() ? store->Skills[k] : 0;
    DrawSkillSlot(SkillInventory[k].Get(), static_cast<int>(k), CardParts::CountText(std::to_string(owned)));
  }
  // This and the next line are exact opposites, so one of the two is shown: at CheckPoint 5 the
  // locked panel, at 6 the skill zone.
  CardParts::SetActive(SkillLocked.Get(), store->CheckPoint < 6);
  CardParts::SetActive(SkillInventoryZone.Get(), store->CheckPoint > 5);
  // Fills as many slots as both the queue and the layout have. With two queued skills the third
  // slot stays blank from the first loop.
  for (size_t i = 0; i < store->UsedSkill.size() && i < UsedSkill.size(); ++i)
    DrawSkillSlot(UsedSkill[i].Get(), store->UsedSkill[i], "");
}

// ---------------------------------------------------------------- the play area's edges

void InventoryController::CreateEdgeMarkers() {
  // The markers stand around the world origin at half the battle view's size, so the extent is
  // read at the moment they are created and not followed afterwards.
  const float halfWidth = BattleViewHalfExtent().x;
  const float halfHeight = BattleViewHalfExtent().y;
  // World points, so they stay off the canvas, whose space follows the camera.
  GameObject* holder = GameObject::Create("InventoryEdges");
  edgeMarkers_ = holder;
  auto marker = [holder](const char* name, Vec2 position) {
    GameObject* go = GameObject::Create(name, holder->transform());
    go->transform()->SetPosition(position);
    return Ref<Transform>(go->transform());
  };
  TransformTop = marker("TransformTop", {0, halfHeight});
  TransformBot = marker("TransformBot", {0, -halfHeight});
  TransformLeft = marker("TransformLeft", {-halfWidth, 0});
  TransformRight = marker("TransformRight", {halfWidth, 0});
}

bool InventoryController::Edges(Vec2& bottomLeft, Vec2& topRight) const {
  // All four markers are needed; if one is missing the result is false and the two outputs are
  // left as the caller had them.
  if (!TransformTop || !TransformBot || !TransformLeft || !TransformRight) return false;
  // Each corner takes x from a side marker and y from the bottom or top one. With half extents of
  // 5 and 9 the corners are (-5, -9) and (5, 9).
  bottomLeft = {TransformLeft->position().x, TransformBot->position().y};
  topRight = {TransformRight->position().x, TransformTop->position().y};
  return true;
}

void InventoryController::CardBounds(float& top, float& bottom) const {
  const Camera* camera = Camera::main();
  if (camera == nullptr) {
    // With no camera both bounds are 0, an empty range, so the outputs are set on this path too.
    top = bottom = 0;
    return;
  }
  // Unlike Edges, these bounds follow the camera. A view 10 high centred at y 2 gives half 5, top
  // 7 and bottom -3.
  const float half = camera->ViewSize().y / 2;
  top = camera->position().y + half;
  bottom = camera->position().y - half;
}
