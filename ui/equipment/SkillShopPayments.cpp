/*
 * Sends skill purchases through the windows held by the UI hub and passes the bought skills on to
 * the player. Each method looks its window up afresh and copes with a scene that has no hub or no
 * such window: the two payment methods log a warning and give up, while handing out falls back to
 * writing the stock directly.
 */
#include "ui/equipment/SkillShopPayments.h"

#include <string>
#include <utility>

#include "platform/sys/Log.h"
#include "platform/sys/SaturatingMath.h"
#include "state/DataManager.h"
#include "ui/RewardUIController.h"
#include "ui/UIController.h"
#include "ui/store/BuyGemUIController.h"
#include "ui/store/UseGemUIController.h"

namespace {
UIController* Hub() { return UIController::Existing(); }
}  // namespace

void SkillShopPayments::OpenGemPacks(int gemwant) {
  BuyGemUIController* window = Hub() != nullptr ? Hub()->BuyGemUIController.Get() : nullptr;
  if (window == nullptr) {
    Log::Warning("Skill offers: no gem packs window in this scene (" + std::to_string(gemwant) + " gems wanted)");
    return;
  }
  window->OnOpen(gemwant);
}

void SkillShopPayments::OpenGemForCoins(int price, std::function<void()> done) {
  UseGemUIController* dialog = Hub() != nullptr ? Hub()->UseGemUIController.Get() : nullptr;
  if (dialog == nullptr) {
    Log::Warning("Skill offers: no gem-for-coins dialog in this scene (" + std::to_string(price) +
                 " coins); nothing is bought");
    // done is dropped without being called, so the purchase it would finish does not happen.
    return;
  }
  dialog->SetupData(price, "Buy", std::move(done));
}

void SkillShopPayments::HandOutSkills(const std::array<int, kManaSkillTypeCount>& counts) {
  if (RewardUIController* popup = Hub() != nullptr ? Hub()->RewardUIController.Get() : nullptr) {
    popup->SetUpEventSkill(counts[0], counts[1], counts[2], counts[3], counts[4], counts[5]);
    return;
  }
  // No reward popup in this scene: the skills go into the stock at once.
  DataManager* store = DataManager::Instance();
  for (size_t i = 0; i < counts.size(); ++i) {
    if (counts[i] <= 0) continue;
    // Grows the stock just far enough for this kind: with 2 entries and i = 4 it becomes 5 long,
    // the new ones zero.
    if (store->Skills.size() <= i) store->Skills.resize(i + 1, 0);
    store->Skills[i] = SaturatingMath::Add(store->Skills[i], counts[i]);
  }
}
