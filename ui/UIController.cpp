/*
 * Wires the hub's fields to its layout and keeps the canvas in step with the screens that cover
 * it. Bind looks widgets up by path, and the helpers above it add a component to a plain layout
 * object that has none. Start fills the scene references that are still empty and sets the menu
 * build going. The three FullScreen methods share one list of open screen ids, which decides how
 * the canvas scales and when the menu animates back in. The short methods at the end serve
 * debugging.
 */
#include "ui/UIController.h"

#include <algorithm>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/sys/Log.h"
#include "platform/ui/Animator.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenBinder.h"
#include "platform/ui/Text.h"
#include "services/GamePlayResource.h"
#include "services/MatchWidth.h"
#include "state/DataManager.h"
#include "ui/CheckpointView.h"
#include "ui/CurrencyUIController.h"
#include "ui/RewardUIController.h"
#include "ui/UIButton.h"
#include "ui/battle/RewardIconTemplate.h"
#include "ui/battle/StageCheckpoint.h"
#include "ui/battle/StarIngameItem.h"

namespace {
// Widgets bound by path with a component of their own, made here when the layout only holds
// the objects (the looks and texts come from the layout).
template <class T>
T* Own(GameObject* go) {
  // Null passes straight through, so a lookup that found nothing can be handed in unchecked. A
  // component already present is reused, so asking twice does not add a second one.
  if (go == nullptr) return nullptr;
  if (T* c = go->GetComponent<T>()) return c;
  return go->AddComponent<T>();
}

GameObject* Child(GameObject* parent, const std::string& path) {
  // A null parent gives null, which lets lookups be chained without a test between them.
  if (parent == nullptr) return nullptr;
  Transform* t = parent->transform()->Find(path);
  return t != nullptr ? t->gameObject() : nullptr;
}
}  // namespace

void UIController::Awake() {
  Singleton<UIController, GameScreen>::Awake();
  // The reward icons' template is the screens' (its cards are screen widgets).
  GamePlayResource::Instance()->CoinGemPrefab = &RewardIconTemplate::Get();
}

void UIController::Start() {
  // The camera comes first because MatchWidth is looked up on it. Fields that are already set are
  // left alone.
  if (!Camera) Camera = ::Camera::main();
  if (!MatchWidth) {
    if (::Camera* camera = Camera.Get()) MatchWidth = camera->GetComponent<::MatchWidth>();
  }
  if (!CanvasScaler) CanvasScaler = GetComponent<::CanvasScaler>();
  StartRoutine(ISetupMainMenu());
}

// ---------------------------------------------------------------- binding

namespace {
// A menu button: its badge and the badge's count, by the layout's names.
UIButton* MenuButton(GameObject* go) {
  // The object is dereferenced here, so callers must pass one that exists; Bind tests for it
  // before calling.
  UIButton* button = UIButton::On(*go);
  if (GameObject* badge = Child(go, "Badge")) {
    // The badge is kept even when it has no count text; SetNotiText then does nothing, while
    // showing and hiding the badge still work.
    button->Notification = badge;
    if (GameObject* txt = Child(badge, "Txt")) button->TxtNoti = txt->GetComponent<Text>();
  }
  return button;
}

// A stage marker: its three looks and its number, by the layout's names.
StageCheckpoint* Marker(GameObject* go) {
  auto* marker = Own<StageCheckpoint>(go);
  // A marker the layout lacks comes back as null rather than as a half-filled one.
  if (marker == nullptr) return nullptr;
  marker->Off = Child(go, "Off");
  marker->On = Child(go, "On");
  marker->Now = Child(go, "Now");
  if (GameObject* txt = Child(go, "Txt")) marker->Txt = txt->GetComponent<Text>();
  return marker;
}
}  // namespace

void UIController::Bind(ScreenBinder& bind) {
  // Start looks for the scaler on its own object only if this leaves the field empty.
  bind.Widget("", CanvasScaler);
  bind.Widget("GoldBoder", GoldBoder);
  bind.Widget("CloudAnim", CloudAnim);

  // The main menu.
  bind.Widget("MainMenuUI", MainMenuUI);
  bind.Widget("MainMenuUI", AnimMainMenu);
  // Pairs each layout path with the field it fills, so a new menu button needs only a row here.
  // The paths must match the layout's names exactly.
  const std::pair<const char*, Ref<UIButton>*> menuButtons[] = {
      {"MainMenuUI/Bottom/btnPlay", &btnPlay},
      {"MainMenuUI/Bottom/btnInventory", &btnInventory},
      {"MainMenuUI/Right/btnShop", &btnShop},
      {"MainMenuUI/Top/btnSetting", &btnSetting},
      {"MainMenuUI/Bottom/btnFreeMaterial", &btnFreeMaterial},
      {"MainMenuUI/Bottom/btnStageReward", &btnStageReward},
      {"MainMenuUI/Left/HBtnPiggyBank/btnPiggyBank", &btnPiggyBank},
      {"MainMenuUI/Right/btnNoAd", &btnNoAd},
      {"MainMenuUI/Left/HBtnDailyQuest/btnDailyQuest", &btnDailyQuest},
      {"MainMenuUI/Left/HBtnDailyReward/btnDailyReward", &btnDailyReward},
      {"MainMenuUI/Right/btnStarterPack", &btnStarterPack},
      {"MainMenuUI/Right/HBtnBlackMarket/btnBlackMarket", &btnBlackMarket},
      {"MainMenuUI/Left/HBtnLuckySpin/BtnLuckySpin", &BtnLuckySpin},
  };
  for (const auto& [path, member] : menuButtons) {
    // Bound as a plain object first, because the layout object may not carry a UIButton yet;
    // MenuButton finds or adds it. A path without an object leaves the field null.
    Ref<GameObject> go;
    bind.Widget(path, go);
    *member = go ? MenuButton(go.Get()) : nullptr;
  }
  bind.Widget("MainMenuUI/Bottom/btnFreeMaterial/Anim", AnimBtnFreeMaterial);
  bind.Widget("MainMenuUI/Bottom/btnFreeMaterial/TxtFreeGem", TxtFreeGem);
  bind.Widget("MainMenuUI/Right/btnShop/Tooltip", AnimTooltipShop);
  bind.Widget("MainMenuUI/Right/btnStarterPack/Plate/Anim", AnimBtnStarterPack);
  bind.Widget("MainMenuUI/Right/btnStarterPack/Time/TxtTimeStarterPack", TxtTimeStarterPack);
  bind.Widget("MainMenuUI/Right/btnStarterPack/TxtStarterPackName", TxtStarterPackName);
  bind.Widget("MainMenuUI/Right/HBtnBlackMarket/btnBlackMarket/TxtBlackMarketTime", TxtBlackMarketTime);
  bind.Widget("MainMenuUI/Left/HBtnLuckySpin", HBtnLuckySpin);
  bind.Widget("MainMenuUI/Left/HBtnLuckySpin/BtnLuckySpin/TxtLuckySpinTime", TxtLuckySpinTime);
  bind.Widget("MainMenuUI/Left/HBtnLuckySpin/BtnLuckySpin/Anim", AnimBtnLuckySpin);
  bind.Widget("MainMenuUI/Left/HBtnPiggyBank", HBtnPiggyBank);
  bind.Widget("MainMenuUI/Left/HBtnPiggyBank/btnPiggyBank/Plate/Pig", PigSkeleton);
  bind.Widget("MainMenuUI/Left/HBtnPiggyBank/btnPiggyBank/PigCollectEffect", PigCollectEffect);
  bind.Widget("MainMenuUI/Left/HBtnPiggyBank/btnPiggyBank/PigTimeLeftZone", PigTimeLeftZone);
  bind.Widget("MainMenuUI/Left/HBtnPiggyBank/btnPiggyBank/PigTimeLeftZone/TxtPigTimeLeft", TxtPigTimeLeft);
  bind.Widget("MainMenuUI/Left/HBtnPiggyBank/btnPiggyBank/TxtPigGemCollected", TxtPigGemCollected);
  bind.Widget("MainMenuUI/Bottom/Checkpoint/Label/TxtCurrentCheckpoint", TxtCurrentCheckpoint);
  Ref<GameObject> dots;
  bind.Widget("MainMenuUI/Bottom/Checkpoint/Dots", dots);
  if (GameObject* row = dots.Get()) {
    auto* view = Own<::CheckpointView>(row);
    // Emptied first so that binding again does not append the same dots twice.
    view->CheckPointDots.clear();
    view->CheckPointLines.clear();
    // Dots and lines are taken in pairs, numbered from 0, until either is missing. The numbering
    // must therefore have no gaps, and both lists end up equally long: with Dot0 to Dot4 but only
    // Line0 to Line3, the loop stops at 4 and each list holds four entries.
    for (int i = 0;; ++i) {
      GameObject* dot = Child(row, "Dot" + std::to_string(i) + "/Lit");
      GameObject* line = Child(row, "Line" + std::to_string(i) + "/Lit");
      if (dot == nullptr || line == nullptr) break;
      view->CheckPointDots.push_back(dot);
      view->CheckPointLines.push_back(line);
    }
    CheckpointView = view;
  }
  bind.Widget("MainMenuUI/Debug/TxtDifficult", TxtDifficult);
  bind.Widget("MainMenuUI/Debug/TxtDebug", TxtDebug);
  bind.Widget("MainMenuUI/Debug/TxtUserProperty", TxtUserProperty);

  // The battle display.
  bind.Widget("InGameUI", InGameUI);
  bind.Widget("InGameUI/Hero/Level/TxtLevel", TxtLevel);
  bind.Widget("InGameUI/Hero/Level/ExpBar/prgExp", prgExp);
  bind.Widget("InGameUI/Hero/HP/prgHPBar", prgHPBar);
  bind.Widget("InGameUI/Hero/HP/prgHPBar/prgHP", prgHP);
  bind.Widget("InGameUI/Hero/Gauges/Helmet/Back/PrgHelmet", PrgHelmet);
  bind.Widget("InGameUI/Hero/Gauges/Armor/Back/PrgArmor", PrgArmor);
  bind.Widget("InGameUI/Hero/Gauges/Shield/Back/PrgShield", PrgShield);
  bind.Widget("InGameUI/Coins/TxtGold", TxtGold);
  bind.Widget("InGameUI/Coins/Icon", InGameCoinPos);
  bind.Widget("InGameUI/Coins/ExpTarget", InGameEXPPos);
  {
    Ref<GameObject> pause;
    bind.Widget("InGameUI/btnPause", pause);
    // Uses UIButton::On directly, since MenuButton would only add the search for a badge.
    btnPause = pause ? UIButton::On(*pause.Get()) : nullptr;
  }
  bind.Widget("InGameUI/Track/TxtStage", TxtStage);
  bind.Widget("InGameUI/Track/TxtCheckpoint", TxtCheckpoint);
  bind.Widget("InGameUI/Track/StageBar/prgStage", prgStage);
  bind.Widget("InGameUI/Track/Markers", trackMarkers_);
  bind.Widget("InGameUI/Track/Bar/prgCheckPoint", prgCheckPoint);
  bind.Widget("InGameUI/Track/Bar/PrgStageCheckpoint", PrgStageCheckpoint);
  ListStageOnCheckPoint.clear();
  // With kStageMarkers at 8 this binds Marker0 to Marker6; the eighth place belongs to the end
  // marker, Marker7, which is bound separately below.
  for (int i = 0; i < kStageMarkers - 1; ++i) {
    Ref<GameObject> marker;
    bind.Widget("InGameUI/Track/Markers/Marker" + std::to_string(i), marker);
    // A missing marker is still pushed, as null, so that an index in the list stays equal to the
    // marker's number.
    ListStageOnCheckPoint.push_back(Marker(marker.Get()));
  }
  // The end marker is one of three looks (ordinary, miniboss, boss); the ordinary one first.
  const char* lastLooks[] = {"Ordinary", "Miniboss", "Boss"};
  for (int i = 0; i < 3; ++i) {
    Ref<GameObject> look;
    bind.Widget(std::string("InGameUI/Track/Markers/Marker7/") + lastLooks[i], look);
    // The order of lastLooks fixes the indices that ShowLastStageCheckpoint takes: 0 ordinary, 1
    // miniboss, 2 boss.
    LastStageCheckpoint[i] = Marker(look.Get());
  }
  // Fills index 7, which brings the list to its full eight entries.
  ListStageOnCheckPoint.push_back(LastStageCheckpoint[0]);
  bind.Widget("InGameUI/Track/Stars/StarIcon", StarIcon);
  for (int i = 0; i < 3; ++i) {
    Ref<GameObject> star;
    const std::string path = "InGameUI/Track/Stars/Star" + std::to_string(i);
    bind.Widget(path, star);
    // Own returns null for a star the layout lacks, and its icon and text are then not looked up.
    if (auto* item = Own<StarIngameItem>(star.Get())) {
      Ref<Image> icon;
      Ref<Text> qty;
      bind.Widget(path + "/Icon", icon);
      bind.Widget(path + "/TxtQty", qty);
      item->Icon = icon;
      item->TxtQty = qty;
      item->IconDone = Sprite::LoadAsset("sprites/icons/star_filled.svg");
      StarIngameItems[i] = item;
    }
  }
  // The list is indexed by StarConditionType, so the names below must stay in the order of that
  // enum; swapping two would show the wrong icon for both conditions.
  StarIcons.clear();
  for (const char* name : {"cond_headshot", "cond_rage", "cond_resistant", "cond_attack_count", "cond_gold", "cond_time"})
    StarIcons.push_back(Sprite::LoadAsset(std::string("sprites/icons/") + name + ".svg"));
  const std::pair<const char*, std::pair<Ref<GameObject>*, Ref<Text>*>> chances[] = {
      {"Freeze", {&SkillFreezeGO, &TxtSkillFreezeChance}},    {"Fire", {&SkillFireGO, &TxtSkillFireChance}},
      {"Lightning", {&SkillLightningGO, &TxtSkillLightningChance}}, {"Bounce", {&SkillBounceGO, &TxtSkillBounceChance}},
      {"Double", {&SkillDoubleGO, &TxtSkillDoubleChance}},    {"Multi", {&SkillMultiGO, &TxtSkillMultiChance}},
  };
  for (const auto& [name, members] : chances) {
    // The name is used in both paths: "Freeze" gives InGameUI/Chances/SkillFreezeGO and, below it,
    // TxtSkillFreezeChance.
    const std::string path = std::string("InGameUI/Chances/Skill") + name + "GO";
    bind.Widget(path, *members.first);
    bind.Widget(path + "/TxtSkill" + name + "Chance", *members.second);
  }
  bind.Widget("InGameUI/ManaSkillZone", ManaSkillZone);
  bind.Widget("InGameUI/Boss/Shadow", Shadow);
  bind.Widget("InGameUI/Boss/WarningAnim", WarningAnim);
  bind.Widget("InGameUI/Boss/ShieldBossProgress", ShieldBossProgress);
  bind.Widget("InGameUI/Boss/ShieldBossProgress/Back/prgShieldBoss", prgShieldBoss);
}

// ---------------------------------------------------------------- screens over the whole screen

void UIController::FullScreenOpened(const ScreenController& screen) {
  const ObjectId id = screen.id();
  // Each id is held once, however often a screen reports itself open. Ids are kept rather than
  // pointers, so the list never refers to a screen object that is gone.
  if (std::find(fullScreensOpen_.begin(), fullScreensOpen_.end(), id) == fullScreensOpen_.end())
    fullScreensOpen_.push_back(id);
  // 1 scales the canvas by the screen's height, 0 by its width. The popups share this scaler, so
  // the setting holds for the whole interface while any of them is open.
  if (::CanvasScaler* scaler = CanvasScaler.Get()) scaler->matchWidthOrHeight = 1;
}

void UIController::FullScreenClosing(const ScreenController& screen) {
  // The menu comes back when the last screen over it goes, not when one of two does.
  const ObjectId id = screen.id();
  // The closing screen is still in the list at this point, so it is left out by its id. With ids 7
  // and 9 open, closing 7 finds 9 and the menu stays still; once 7 has been removed, closing 9
  // finds no other and the menu plays.
  const bool othersOpen = std::any_of(fullScreensOpen_.begin(), fullScreensOpen_.end(),
                                      [id](ObjectId open) { return open != id; });
  GameObject* menu = MainMenuUI.Get();
  // On the way into a battle, or with the menu hidden, there is no menu to bring back, so the
  // animation is skipped.
  if (!othersOpen && !enteringBattle_ && menu != nullptr && menu->activeInHierarchy()) {
    if (Animator* anim = AnimMainMenu.Get()) anim->Play("MainMenuPopup");
  }
}

void UIController::FullScreenClosed(const ScreenController& screen) {
  const ObjectId id = screen.id();
  // Must come before the test for an empty list, or the last screen would still count itself. An
  // id that is not in the list changes nothing.
  fullScreensOpen_.erase(std::remove(fullScreensOpen_.begin(), fullScreensOpen_.end(), id), fullScreensOpen_.end());
  // A popup that opened while this one was closing keeps the height match.
  if (fullScreensOpen_.empty()) {
    if (::CanvasScaler* scaler = CanvasScaler.Get()) scaler->matchWidthOrHeight = 0;
  }
}

// ---------------------------------------------------------------- debug read-outs and operations

void UIController::ShowDifficultText(const std::string& text) {
  if (Text* t = TxtDifficult.Get()) t->SetText(text);
}

void UIController::ShowUserPropertyText(const std::string& text) {
  if (Text* t = TxtUserProperty.Get()) t->SetText(text);
}

void UIController::UnlockCheckPoint() {
  // Existing may return null, and without a store there is no progress to change.
  if (DataManager* store = DataManager::Existing()) store->CheckPoint = 20;
}

void UIController::DebugTest() {
  if (::RewardUIController* reward = RewardUIController.Get()) reward->SetUpEventSkill(1, 2, 3, 4, 5, 6);
}

// Calls the same method as the battle's own tutorial, so the steps seen here are the real ones.
void UIController::TestTutorial() { ShowTutManaSkill(); }
