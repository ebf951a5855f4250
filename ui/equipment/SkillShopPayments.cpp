#include "ui/equipment/SkillShopPayments.h"

#include <string>

#include "platform/sys/Log.h"
#include "platform/sys/SaturatingMath.h"
#include "state/DataManager.h"

void SkillShopPayments::OpenGemPacks(int gemwant) {
  Log::Debug("Gem packs window: not in this build yet (" + std::to_string(gemwant) + " gems wanted)");
}

void SkillShopPayments::OpenGemForCoins(int price, std::function<void()> done) {
  (void)done;
  Log::Debug("Gem-for-coins dialog: not in this build yet (" + std::to_string(price) + " coins); nothing is bought");
}

void SkillShopPayments::HandOutSkills(const std::array<int, kManaSkillTypeCount>& counts) {
  // Without the reward popup the skills go into the stock at once.
  DataManager* store = DataManager::Instance();
  for (size_t i = 0; i < counts.size(); ++i) {
    if (counts[i] <= 0) continue;
    if (store->Skills.size() <= i) store->Skills.resize(i + 1, 0);
    store->Skills[i] = SaturatingMath::Add(store->Skills[i], counts[i]);
  }
}
