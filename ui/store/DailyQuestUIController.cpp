/*
 * Runs the daily-quest screen on top of the store's quest list. Bind wires ten fixed rows once,
 * and each opening starts the countdown, checks whether the day has changed and redraws rows,
 * marks and the finished count. LoadDataToPrefab hands each row an index into the store's list,
 * and the rows call back into it and Check7Days after a claim. The seven-day claim empties the
 * mark count and passes on to the shop for the free chests.
 */
#include "ui/store/DailyQuestUIController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "data/Constants.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Sprite.h"
#include "platform/sys/Clock.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScreenBinder.h"
#include "platform/ui/Text.h"
#include "state/DataManager.h"
#include "store/DailyQuestRules.h"
#include "ui/UIButton.h"
#include "ui/UIController.h"
#include "ui/store/DailyQuestItemPrefab.h"
#include "ui/store/ShopUIController.h"

namespace {
const std::string kRowsPath = "Window/Rows/Viewport/Content/";
const std::string kSeven = "Window/SevenDays/";

void SetActive(const Ref<GameObject>& go, bool active) {
  if (GameObject* g = go.Get()) g->SetActive(active);
}

void MenuAnim(const char* state) {
  if (UIController* hub = UIController::Existing())
    if (Animator* anim = hub->AnimMainMenu.Get()) anim->Play(state);
}
}  // namespace

void DailyQuestUIController::Bind(ScreenBinder& bind) {
  bind.Widget("", Anim);
  bind.Button("Window/BtnClose", &DailyQuestUIController::OnClose);
  bind.Widget("Window/BtnClose", BtnClose);
  bind.Widget("Window/Info/TxtQuestFinished", TxtQuestFinished);
  bind.Widget("Window/Info/TxtTimeLeft", TxtTimeLeft);
  bind.Button(kSeven + "BtnClaim", &DailyQuestUIController::OnClaim);
  bind.Widget(kSeven + "BtnClaim", BtnClaim);
  // Seven marks have six dots, hence one step fewer in the second loop.
  for (int i = 0; i < kMarks; ++i) bind.Widget(kSeven + "Marks/Mark" + std::to_string(i) + "/On", OnGO[static_cast<size_t>(i)]);
  for (int i = 0; i < kMarks - 1; ++i) bind.Widget(kSeven + "Marks/Dot" + std::to_string(i), DotGO[static_cast<size_t>(i)]);
  bind.Widget("PiggyBank", PiggyBank);
  bind.Widget("PiggyBank/Plate/IconGemPig", IconGemPig);
  bind.Widget("PiggyBank/Plate/TxtPigGem", TxtPigGem);

  // Listed in the order of DailyQuestPriceType, because a row picks its sprite by that value. A
  // new type needs its icon here: an entry left out would be a null name in the path built below.
  static const std::array<const char*, kDailyQuestPriceTypeCount> kIcons{
      "coin", "gem", "random", "piece_shield", "piece_helmet", "piece_armor", "piece_weapon", "random"};
  std::array<std::shared_ptr<Sprite>, kDailyQuestPriceTypeCount> icons;
  for (size_t k = 0; k < icons.size(); ++k) icons[k] = Sprite::LoadAsset(std::string("sprites/icons/") + kIcons[k] + ".svg");

  for (int i = 0; i < kRows; ++i) {
    const std::string path = kRowsPath + "Row" + std::to_string(i);
    Ref<GameObject> row;
    bind.Widget(path, row);
    GameObject* go = row.Get();
    // A row the layout lacks is skipped, and its slot stays an empty Ref that LoadDataToPrefab
    // steps over.
    if (go == nullptr) continue;
    // Reuses a row component that is already on the object, so binding again does not add a second
    // one.
    auto* item = go->GetComponent<DailyQuestItemPrefab>() ? go->GetComponent<DailyQuestItemPrefab>()
                                                          : go->AddComponent<DailyQuestItemPrefab>();
    bind.Widget(path + "/TxtName", item->TxtName);
    bind.Widget(path + "/Reward/TxtPriceQty", item->TxtPriceQty);
    bind.Widget(path + "/Reward/IconPrice", item->IconPrice);
    bind.Widget(path + "/Progress/PrgProgress", item->PrgProgress);
    bind.Widget(path + "/Progress/TxtProcessQty", item->TxtProcessQty);
    Ref<GameObject> go_, claim;
    bind.Widget(path + "/BtnGo", go_);
    bind.Widget(path + "/BtnClaim", claim);
    bind.Widget(path + "/Claimed", item->Claimed);
    bind.Widget(path + "/Mask", item->Mask);
    // The click handlers hold a Ref and test it, so a click that arrives after the row is gone
    // does nothing.
    const Ref<DailyQuestItemPrefab> ref(item);
    if (GameObject* b = go_.Get()) {
      item->BtnGo = UIButton::On(*b);
      item->BtnGo->SetUpEvent([ref] {
        if (DailyQuestItemPrefab* r = ref.Get()) r->DoAction();
      });
    }
    if (GameObject* b = claim.Get()) {
      item->BtnClaim = UIButton::On(*b);
      item->BtnClaim->SetUpEvent([ref] {
        if (DailyQuestItemPrefab* r = ref.Get()) r->OnClaim();
      });
    }
    item->SpritePrice = icons;
    DailyQuestItemPrefabs[static_cast<size_t>(i)] = item;
  }
}

// The previous countdown is stopped before a new one starts; otherwise each reopening would leave
// one more loop writing the same text.
void DailyQuestUIController::OnOpen() {
  GameScreen::OnOpen();
  MenuAnim("MainMenuPopdown");
  StopRoutine(timer_);
  timer_ = StartRoutine(ITimeLeft());
  CheckDailyQuest();
  Check7Days();
  ShowQuestFinished();
}

// Harmless to call on a closed screen, which the rows' DoAction and the daily reward screen rely
// on: they call it without asking first.
void DailyQuestUIController::OnClose() {
  if (!IsOpen()) return;
  GameScreen::OnClose();
}

void DailyQuestUIController::OnClosed() {
  GameScreen::OnClosed();
  // Claims made while the screen was open change what the menu's quest badge should show, so it is
  // checked again on the way out.
  if (UIController* hub = UIController::Existing()) hub->CheckNotiDailyQuest();
}

void DailyQuestUIController::LateUpdate() {
  // The plate mirrors the menu's piggy display, count-up included.
  if (Text* t = TxtPigGem.Get())
    if (const UIController* hub = UIController::Existing()) t->SetText(std::to_string(hub->PigShownBalance()));
}

// Takes midnight as the start of tomorrow's date: at 20:57:59 it gives 10921 seconds.
double DailyQuestUIController::GetSecondsLeft() {
  const DateTime now = Clock::LocalNow();
  return Constants::ConvertToUnixTime(now.Date().AddDays(1)) - Constants::ConvertToUnixTime(now);
}

// Drops the fraction, treats a negative time as 0 and leaves out the units above the largest one
// in use. 10921 is 3 x 3600 + 2 x 60 + 1, so "3h 2m 1s"; from a day up only days and hours are
// shown, so 90061 reads "1d 1h".
std::string DailyQuestUIController::TimeLeftText(double seconds) {
  const int64_t total = std::max<int64_t>(0, static_cast<int64_t>(seconds));
  const int64_t d = total / 86400, h = total % 86400 / 3600, m = total % 3600 / 60, s = total % 60;
  std::string left;
  if (d > 0)
    left = std::to_string(d) + "d " + std::to_string(h) + "h";
  else if (h > 0)
    left = std::to_string(h) + "h " + std::to_string(m) + "m " + std::to_string(s) + "s";
  else if (m > 0)
    left = std::to_string(m) + "m " + std::to_string(s) + "s";
  else
    left = std::to_string(s) + "s";
  return "Reset in " + left;
}

// Works the time out from the clock on each pass instead of counting down, so late wake-ups do not
// add up. The loop has no end of its own.
Routine DailyQuestUIController::ITimeLeft() {
  for (;;) {
    timeleft = GetSecondsLeft();
    if (timeleft <= 0) CheckDailyQuest();
    if (Text* t = TxtTimeLeft.Get()) t->SetText(TimeLeftText(timeleft));
    co_await WaitSeconds(1);
  }
}

// Starts a new day when the stored day of the year differs from today's or there are no quests at
// all. The marks and the finished count are redrawn only then, the rows in either case.
void DailyQuestUIController::CheckDailyQuest() {
  DataManager* store = DataManager::Instance();
  if (store->LastOnlineDay != Clock::LocalNow().DayOfYear() || store->DailyQuests.empty()) {
    store->NewDay();
    Check7Days();
    ShowQuestFinished();
  }
  LoadDataToPrefab();
}

// RowOrder gives list indices in display order: if its first entry is 4, the top row shows quest 4
// of the store. The store's own list is not reordered.
void DailyQuestUIController::LoadDataToPrefab() {
  const DataManager* store = DataManager::Instance();
  const std::vector<int> order = DailyQuestRules::RowOrder(store->DailyQuests);
  for (size_t i = 0; i < DailyQuestItemPrefabs.size(); ++i) {
    DailyQuestItemPrefab* row = DailyQuestItemPrefabs[i].Get();
    if (row == nullptr) continue;
    // A list shorter than ten (a damaged record) leaves the spare rows hidden.
    row->gameObject()->SetActive(i < order.size());
    if (i < order.size()) row->SetupData(order[i]);
  }
}

// With 3 days finished, marks 0 to 2 and dots 0 to 2 light up; from 7 on, all of them do. The
// claim button's look and its clicks are switched together, so it can be pressed only when it
// looks ready.
void DailyQuestUIController::Check7Days() {
  const int n = DataManager::Instance()->dailyQuestFinished();
  for (size_t i = 0; i < OnGO.size(); ++i) SetActive(OnGO[i], static_cast<int>(i) < std::min(n, kMarks));
  for (size_t i = 0; i < DotGO.size(); ++i) SetActive(DotGO[i], static_cast<int>(i) < std::min(n, kMarks - 1));
  if (UIButton* claim = BtnClaim.Get()) {
    const bool ready = n >= kMarks;
    ready ? claim->OnEnableButton() : claim->OnDisableButton();
    claim->SuspendClick(!ready);
  }
}

void DailyQuestUIController::ShowQuestFinished() {
  const int n = DailyQuestRules::FinishedCount(DataManager::Instance()->DailyQuests);
  if (Text* t = TxtQuestFinished.Get()) t->SetText("Total quest (Completed " + std::to_string(n) + " / 10)");
}

// The count goes back to 0 before the chests open, so the same seven marks cannot pay twice. The
// guard repeats the button's own condition for calls that come from elsewhere.
void DailyQuestUIController::OnClaim() {
  DataManager* store = DataManager::Instance();
  if (store->dailyQuestFinished() < kMarks) return;
  OnClose();
  store->dailyQuestFinished(0);
  Check7Days();
  if (UIController* hub = UIController::Existing())
    if (ShopUIController* shop = hub->ShopUIController.Get()) {
      shop->OnOpen();
      shop->OnOpenChest3Free();
    }
}
