/*
 * Draws one quest of the store's daily list and carries out its two buttons. SetupData ties the
 * row to a list index, picks the quest's definition and works out the reward's amount, then
 * UpdateData shows the progress and the look for the quest's state. DoAction leaves the quest
 * screen for the place where the quest is done. OnClaim pays the reward, marks the quest claimed
 * and has the screen lay out its rows again, so the shared state is the store's list and not the
 * row.
 */
#include "ui/store/DailyQuestItemPrefab.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/sys/Random.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/GamePlayResource.h"
#include "services/Language.h"
#include "state/DataManager.h"
#include "store/DailyQuestRules.h"
#include "ui/CampaignUIController.h"
#include "ui/UIButton.h"
#include "ui/UIController.h"
#include "ui/equipment/InventoryController.h"
#include "ui/store/DailyQuestUIController.h"
#include "ui/store/DailyRewardUIController.h"
#include "ui/store/RewardPopup.h"
#include "ui/store/ShopUIController.h"

namespace {
void SetActive(const Ref<GameObject>& go, bool active) {
  if (GameObject* g = go.Get()) g->SetActive(active);
}
void SetButtonActive(const Ref<UIButton>& button, bool active) {
  if (UIButton* b = button.Get()) b->gameObject()->SetActive(active);
}
DailyQuestUIController* QuestScreen() {
  UIController* hub = UIController::Existing();
  return hub != nullptr ? hub->DailyQuestUIController.Get() : nullptr;
}
}  // namespace

// Looks the quest up afresh at each call and gives null for an index outside the list, the initial
// -1 included. Use the pointer briefly: it points into a vector and dies when that grows.
DailyQuestPlayerData* DailyQuestItemPrefab::QuestPlayerData() const {
  DataManager* store = DataManager::Existing();
  if (store == nullptr || QuestIndex < 0 || QuestIndex >= static_cast<int>(store->DailyQuests.size())) return nullptr;
  return &store->DailyQuests[static_cast<size_t>(QuestIndex)];
}

// The order matters: the definition has to be settled before the price is worked out, and both
// before UpdateData, which reads the target from it. An index with no quest leaves the old texts
// in place.
void DailyQuestItemPrefab::SetupData(int questIndex) {
  QuestIndex = questIndex;
  const DailyQuestPlayerData* quest = QuestPlayerData();
  if (quest == nullptr) return;
  const DataManager* store = DataManager::Instance();
  // The current catalogue's definition; a quest it no longer holds keeps the one it was
  // drawn with.
  const DailyQuest* def = GamePlayResource::Instance()->DataDailyQuest.FindBase(quest->ID);
  QuestData = def != nullptr ? std::optional<DailyQuest>(*def) : quest->Data;
  // With neither a catalogue entry nor a saved definition, a bare one holding just the ID stands
  // in, so the lines below can read QuestData without a test.
  if (!QuestData) QuestData = DailyQuest{quest->ID};
  if (Text* t = TxtName.Get()) t->SetText(Language::GetKey(QuestData->I));
  // A price type outside the sprite table is held to its nearest end, which keeps the index valid.
  const auto kind = static_cast<size_t>(std::clamp(static_cast<int>(QuestData->PT), 0, kDailyQuestPriceTypeCount - 1));
  if (Image* icon = IconPrice.Get(); icon != nullptr && SpritePrice[kind]) icon->SetSprite(SpritePrice[kind]);
  // Kept in the row because OnClaim pays this same number: the player gets the amount that was
  // shown, worked out from the checkpoint and chapter at drawing time.
  Price = DailyQuestRules::Price(*QuestData, store->CheckPoint, store->Chapter);
  if (Text* t = TxtPriceQty.Get()) {
    std::string qty = "x";  // appended: g++ 12's Release build warns falsely on "x" + text
    qty += std::to_string(Price);
    t->SetText(qty);
  }
  UpdateData();
}

// Hides both buttons and the claimed look first, so each state below only turns on its own parts
// and nothing is left over from the row's previous quest.
void DailyQuestItemPrefab::UpdateData() {
  SetButtonActive(BtnGo, false);
  SetButtonActive(BtnClaim, false);
  SetActive(Claimed, false);
  SetActive(Mask, false);
  const DailyQuestPlayerData* quest = QuestPlayerData();
  if (quest == nullptr || !QuestData) return;
  const int target = QuestData->Q;
  if (Text* t = TxtProcessQty.Get()) t->SetText(std::to_string(quest->Qty()) + "/" + std::to_string(target));
  switch (quest->State) {
    case DailyQuestState::Done: SetButtonActive(BtnClaim, true); break;
    case DailyQuestState::Doing: SetButtonActive(BtnGo, true); break;
    case DailyQuestState::Claimed:
      SetActive(Mask, true);
      SetActive(Claimed, true);
      break;
  }
  // A quantity of 3 against a target of 5 fills 0.6 of the bar, and 7 against 5 gives 1.4, drawn
  // as 1. A target of 0 counts as full, which avoids the division.
  const float fill = target > 0 ? static_cast<float>(quest->Qty()) / static_cast<float>(target) : 1.f;
  if (Image* bar = PrgProgress.Get()) bar->SetFillAmount(std::clamp(fill, 0.f, 1.f));
}

// Closes the quest screen before opening the destination. QuestData is the row's own copy, so it
// can still be read after the close.
void DailyQuestItemPrefab::DoAction() {
  if (!QuestData) return;
  UIController* hub = UIController::Existing();
  if (DailyQuestUIController* screen = QuestScreen()) screen->OnClose();
  if (hub == nullptr) return;
  using A = DailyQuestTargetAction;
  switch (QuestData->A) {
    case A::OPEN_SHOP_CHEST: hub->OpenShopFromOher(ShopUIController::kChestPage); break;
    case A::OPEN_SHOP_SPECIAL_PACK: hub->OpenShopFromOher(ShopUIController::kSpecialPage); break;
    case A::OPEN_SHOP_GEM: hub->OpenShopFromOher(ShopUIController::kGemPage); break;
    case A::OPEN_SHOP_GOLD: hub->OpenShopFromOher(ShopUIController::kCoinPage); break;
    case A::OPEN_DAILY_GIFT: hub->OnDailyReward(); break;
    case A::OPEN_INVENTORY_EQUIPMENT:
    case A::OPEN_INVENTORY_EVOLVE:
      if (InventoryController* inventory = hub->InventoryController.Get()) {
        hub->OnBtnInventory();
        if (QuestData->A == A::OPEN_INVENTORY_EVOLVE)
          inventory->OnBtnEvol();
        else
          inventory->OnBtnEquipped();
      }
      break;
    case A::OPEN_PIGGY_BANK: hub->OnOpenPiggyBank(); break;
    case A::OPEN_SELECT_CHECKPOINT:
      if (CampaignUIController* map = hub->CampaignUIController.Get()) map->OnOpen(0);
      break;
    case A::OPEN_SETTING: hub->OnSetting(); break;
    case A::WATCH_ADS_TO_GET_MATERIALS: hub->OnFreeMaterial(); break;
    case A::PLAY: hub->OnBtnPlayClick(); break;
    // The checkpoint number is the distance from the first of these actions plus one, so
    // PLAY_CHECKPOINT_3 gives 2 + 1 = 3. This needs the five enumerators to stay consecutive.
    case A::PLAY_CHECKPOINT_1:
    case A::PLAY_CHECKPOINT_2:
    case A::PLAY_CHECKPOINT_3:
    case A::PLAY_CHECKPOINT_4:
    case A::PLAY_CHECKPOINT_5:
      hub->OnPlayAtCheckpoint(static_cast<int>(QuestData->A) - static_cast<int>(A::PLAY_CHECKPOINT_1) + 1, false, IngameData{});
      break;
    default: break;
  }
}

// Pays only a quest in the Done state; a second tap finds it Claimed and returns.
void DailyQuestItemPrefab::OnClaim() {
  DailyQuestPlayerData* quest = QuestPlayerData();
  if (quest == nullptr || !QuestData || quest->State != DailyQuestState::Done) return;
  DataManager* store = DataManager::Instance();
  const int kind = Random::Range(0, kCategoryCount);
  const RewardBundle grant = DailyQuestRules::ClaimGrant(QuestData->PT, Price, kind);
  store->claimQuest = true;
  RewardPopup::Show(grant);
  quest->State = DailyQuestState::Claimed;
  // Runs after the state change so that this claim is in the count. Testing for equality adds the
  // day's mark once, at the claim that reaches the number; later claims the same day pass it by.
  if (DailyQuestRules::ClaimedCount(store->DailyQuests) == DailyQuestRules::kClaimsForMark)
    store->dailyQuestFinished(store->dailyQuestFinished() + 1);
  UpdateData();
  // Added to what is already put aside, which the menu's display has not counted yet.
  store->PiggyBankData.GemCollectedInGame =
      SaturatingMath::Add(store->PiggyBankData.GemCollectedInGame, DailyQuestRules::kPiggyGemsPerClaim);
  store->CheckQuestAndIncrease("ACCUMULATE_PIGGY_BANK", DailyQuestRules::kPiggyGemsPerClaim);
  // Comes last because the new row order can give this very row another quest. All rows are
  // redrawn, since the claimed one moves down and the piggy bank step above may have advanced
  // another quest.
  if (DailyQuestUIController* screen = QuestScreen()) {
    screen->LoadDataToPrefab();
    screen->Check7Days();
  }
}
