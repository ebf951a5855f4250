#include "ui/store/BuyGemUIController.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Animator.h"
#include "platform/ui/ScreenBinder.h"
#include "platform/ui/Text.h"
#include "ui/UIButton.h"
#include "ui/store/GemPackItem.h"

void BuyGemUIController::Bind(ScreenBinder& bind) {
  bind.Button("Window/BtnClose", &BuyGemUIController::OnClose);
  bind.Widget("", Anim);
  bind.Widget("Window/BtnClose", BtnClose);
  for (int i = 0; i < kPackCount; ++i) {
    const std::string path = "Window/Packs/Pack" + std::to_string(i);
    Ref<GameObject> entry;
    bind.Widget(path, entry);
    if (!entry) continue;
    auto* item = entry->AddComponent<GemPackItem>();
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

void BuyGemUIController::OnClosed() {
  GameScreen::OnClosed();
  // The battle's skill popup keeps the game stopped under it; it comes with the mana-skill
  // slots and is not in this build yet.
  Time::SetTimeScale(1);
}
