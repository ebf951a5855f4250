/*
 * Shows two gem packs at a time, picked by how many gems the player wanted. Bind puts a
 * GemPackItem on each entry of the layout; OnOpen refreshes them and leaves only the fixed entry
 * and the one from SecondEntry visible. OnClosed decides whether game time may run again.
 */
#include "ui/store/BuyGemUIController.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Animator.h"
#include "platform/ui/ScreenBinder.h"
#include "platform/ui/Text.h"
#include "ui/UIButton.h"
#include "ui/UIController.h"
#include "ui/battle/PauseUIController.h"
#include "ui/equipment/BuySkillUIController.h"
#include "ui/store/GemPackItem.h"

void BuyGemUIController::Bind(ScreenBinder& bind) {
  bind.Button("Window/BtnClose", &BuyGemUIController::OnClose);
  bind.Widget("", Anim);
  bind.Widget("Window/BtnClose", BtnClose);
  for (int i = 0; i < kPackCount; ++i) {
    const std::string path = "Window/Packs/Pack" + std::to_string(i);
    Ref<GameObject> entry;
    bind.Widget(path, entry);
    // A missing entry leaves its place in GemPacks empty, and OnOpen skips it.
    if (!entry) continue;
    auto* item = entry->AddComponent<GemPackItem>();
    // Pack numbers start at 1, while the entries count from 0.
    item->pack = i + 1;
    bind.Widget(path + "/TxtGems", item->TxtGems);
    bind.Widget(path + "/BtnBuy/Text", item->TxtPrice);
    Ref<GameObject> buy;
    bind.Widget(path + "/BtnBuy", buy);
    if (buy) {
      const Ref<GemPackItem> pack(item);
      ConnectButton(*buy, [pack] {
        if (GemPackItem* p = pack.Get()) p->OnBuy();
      });
      item->BtnBuy = buy->GetComponent<UIButton>();
    }
    GemPacks[static_cast<size_t>(i)] = item;
  }
}

int BuyGemUIController::SecondEntry(int gemwant) {
  if (gemwant <= 80) return 0;
  if (gemwant <= 500) return 1;
  // Index 2 is skipped because that entry is always shown: a wish for 600 gems shows the 1,200 and
  // 2,500 packs.
  if (gemwant <= 2500) return 3;
  if (gemwant <= 6500) return 4;
  return 5;
}

void BuyGemUIController::OnOpen(int gemwant) {
  gemWant_ = gemwant;
  GameScreen::OnOpen();
  const int second = SecondEntry(gemwant);
  for (int i = 0; i < kPackCount; ++i) {
    GemPackItem* item = GemPacks[static_cast<size_t>(i)].Get();
    if (item == nullptr) continue;
    item->Refresh();
    item->gameObject()->SetActive(i == kFixedEntry || i == second);
  }
}

namespace {
// A screen under this window that holds the game stopped while it is open: the battle's
// skill popup or the pause screen. The revive offer stops it only for this window.
bool GameHeldStoppedUnder() {
  const UIController* hub = UIController::Existing();
  if (hub == nullptr) return false;
  const BuySkillUIController* skills = hub->BuySkillUIController.Get();
  if (skills != nullptr && skills->IsOpen()) return true;
  const PauseUIController* pause = hub->PauseUIController.Get();
  // An open pause controller is not enough; the pause view itself has to be showing.
  return pause != nullptr && pause->IsPauseShown();
}
}  // namespace

void BuyGemUIController::OnClosed() {
  GameScreen::OnClosed();
  // Resuming unconditionally would set the battle running behind a popup that still expects it
  // stopped.
  if (!GameHeldStoppedUnder()) Time::SetTimeScale(1);
}
