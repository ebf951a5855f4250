/*
 * Turns a death into reward icons and books what they carry when they land. Coin and
 * EquipmentAndPiece ask BattleRewards for an icon and hand it a callback; the callback later does
 * the crediting, so a reward in flight is not yet in the inventory. CountKill stands apart and
 * works on the stage's kill count alone. The running totals live in GameplayController and the
 * lasting ones in DataManager.
 */
#include "battle/enemies/EnemyRewards.h"

#include <functional>

#include "battle/BattleDisplay.h"
#include "battle/BattleRewards.h"
#include "battle/FylingCoinGem.h"
#include "battle/GameplayController.h"
#include "battle/PlayerController.h"
#include "battle/enemies/EnemyData.h"
#include "data/Constants.h"
#include "platform/sys/Random.h"
#include "services/SoundController.h"
#include "state/DataManager.h"
#include "state/SceneSeam.h"

namespace {
constexpr float kCoinSpeed = 0.2f;
constexpr float kDropSpeed = 0.04f;

// One reward icon, or (with no screen to show it) its arrival at once.
FylingCoinGem* Icon(float speed, Vec2 from, CoinGemType type, Transform* des, std::function<void()> arrival,
                    const ItemInventory* item, Category category) {
  BattleRewards* rewards = EnemyRewards::Screens();
  FylingCoinGem* icon = rewards != nullptr ? rewards->SpawnFlyingCoinGem(false, speed, from, type, des, arrival, false, 1,
                                                                         item, category, ManaSkillType::Freeze, "")
                                           : nullptr;
  // Null means either no screen or a spawn that gave no icon. The arrival then runs before this
  // function returns, so a caller that gets null must not credit again; it only skips adding the
  // icon to its list.
  if (icon == nullptr && arrival) arrival();
  return icon;
}

void Quest(const char* id, int qty = 1) { DataManager::Instance()->CheckQuestAndIncrease(id, qty); }
}  // namespace

BattleRewards* EnemyRewards::Screens() {
  static SceneSeam<BattleRewards> seam;
  return seam.Get();
}

BattleDisplay* EnemyRewards::Display() {
  GameplayController* battle = GameplayController::Existing();
  return battle != nullptr ? battle->display.Get() : nullptr;
}

void EnemyRewards::Coin(Vec2 at, bool x2, const std::string& label, Rules rules) {
  BattleRewards* rewards = Screens();
  if (rewards == nullptr) return;
  // The run's gold is booked already; the icon's arrival only moves the counter.
  FylingCoinGem* coin = rewards->SpawnFlyingCoinGem(x2, kCoinSpeed, at, CoinGemType::Coin, rewards->InGameCoinPos(),
                                                    [rules] { CoinArrived(rules); }, false, 1, nullptr, Category::Helmet,
                                                    ManaSkillType::Freeze, label);
  // The list's size is what CoinArrived compares its count with, so a coin left out of it would
  // upset when the counter moves.
  if (coin != nullptr) GameplayController::Instance()->ListGoldIngame.push_back(coin);
}

void EnemyRewards::EquipmentAndPiece(const EnemyData& entry, Vec2 at, Rules rules) {
  GameplayController* battle = GameplayController::Instance();
  BattleRewards* rewards = Screens();
  Transform* coins = rewards != nullptr ? rewards->InGameCoinPos() : nullptr;
  SoundController* sound = SoundController::Instance();
  if (entry.dropEquip) {
    // The callback captures the item by copy, because it runs after the flight, when the entry may
    // no longer exist.
    for (const ItemInventory& item : entry.equipDropId) {
      sound->PlaySound("u21");
      if (FylingCoinGem* icon = Icon(kDropSpeed, at, CoinGemType::Equip, coins, [item, rules] { EquipArrived(item, rules); },
                                     &item, item.Category))
        battle->ListEquipInGame.push_back(icon);
    }
  }
  if (entry.dropMaterial) {
    battle->havePieceDrop = false;
    // The upper bound is exclusive, so this gives 0 to 3, the same index that PieceArrived uses
    // for the gained materials and the quest names.
    const int category = Random::Range(0, 4);
    sound->PlaySound("u21");
    if (FylingCoinGem* icon = Icon(kDropSpeed, at, CoinGemType::Material, PlayerController::Instance()->transform(),
                                   [category, rules] { PieceArrived(category, rules); }, nullptr,
                                   static_cast<Category>(category)))
      battle->ListPieceInGame.push_back(icon);
  }
}

void EnemyRewards::CountKill() {
  GameplayController* battle = GameplayController::Instance();
  battle->currentMonsterKilled += 1;
  const int most = battle->maxMonstersInStage;
  // The casts keep this from being an integer division, which would leave the bar full until the
  // last kill. With 3 of 12 killed the bar shows 1 - 0.25 = 0.75; a stage with no maximum shows an
  // empty bar.
  const float left = most > 0 ? 1.f - static_cast<float>(battle->currentMonsterKilled) / static_cast<float>(most) : 0.f;
  if (BattleDisplay* display = Display()) display->SetStageFill(left);
}

void EnemyRewards::CoinArrived(Rules rules) {
  if (rules != Rules::Boss && PlayerController::Instance()->dead) return;
  GameplayController* battle = GameplayController::Instance();
  battle->goldCount += 1;
  // The shown gold moves only when the last coin in flight lands. With three coins listed, the
  // first two arrivals change nothing on screen and the third shows the whole sum.
  if (battle->goldCount == static_cast<int>(battle->ListGoldIngame.size()))
    if (BattleDisplay* display = Display()) display->IncreaseInGameGold(battle->currentIngameGold);
}

void EnemyRewards::EquipArrived(const ItemInventory& item, Rules rules) {
  GameplayController::Instance()->ItemsGained.push_back(item);
  DataManager* store = DataManager::Instance();
  store->AddItemToInventory(item);
  store->EquipDropLooted.push_back(item.ID);
  if (rules == Rules::Soldier) Quest("COLLECT_ITEM");
}

void EnemyRewards::PieceArrived(int category, Rules rules) {
  GameplayController* battle = GameplayController::Instance();
  const int quan = battle->PieceDropData ? battle->PieceDropData->quan : 0;
  const bool soldier = rules == Rules::Soldier;
  // Only the bonus part passes through ToInt. A quantity of 8 with a bonus of 0.25 gives 8 + 2 =
  // 10 for a soldier and 8 for the others; without drop data the quantity is 0.
  const int q = soldier ? quan + Constants::ToInt(PlayerController::Instance()->increaseMaterial * static_cast<float>(quan))
                        : quan;
  if (category >= 0 && category < static_cast<int>(battle->MaterialsGained.size()))
    battle->MaterialsGained[static_cast<size_t>(category)] += q;
  DataManager::Instance()->AddMaterialToInventory(category, q);
  static const char* kQuests[] = {"COLLECT_M_HELMET_10", "COLLECT_M_SHIELD_10", "COLLECT_M_ARMOR_10",
                                  "COLLECT_M_WEAPON_10"};
  // The quest rises by the pieces gained with the bonus included, not by one per drop.
  if (soldier && category >= 0 && category < 4) Quest(kQuests[category], q);
}
