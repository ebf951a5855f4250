// The screen hub's reward flights and pooled effects. Every flight is pooled reward icons
// (FylingCoinGem) spawned under the hub. Coins and gems that fly into the currency bar are
// credited at once, whole: the icons only show them landing, share by share, so nothing is
// lost to a spend, a save or a kill while they fly.
#include <memory>
#include <string>
#include <utility>

#include "battle/FylingCoinGem.h"
#include "platform/core/DelayedCalls.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/sys/Log.h"
#include "platform/sys/Random.h"
#include "services/GamePlayResource.h"
#include "services/SoundController.h"
#include "state/DataManager.h"
#include "tools/SmartPool.h"
#include "ui/CurrencyUIController.h"
#include "ui/FlightShares.h"
#include "ui/UIController.h"
#include "ui/battle/GameOverUIController.h"
#include "ui/store/ShopUIController.h"

namespace {
constexpr float kFlightSpeed = 0.2f;
constexpr float kIconScale = 0.8f;
// Replaces kIconScale rather than multiplying it: SpawnStamina sets the local scale again after
// the spawn, so a stamina icon ends at 2, not at 1.6.
constexpr float kStaminaScale = 2.f;
constexpr int kStaminaIcons = 10;

// The pointer to member lets one lookup serve the gold, gem and stamina icons. Without a bar the
// result is an empty Ref, and the icons are still spawned with it as their destination.
Ref<Transform> BarIcon(const Ref<CurrencyUIController>& bar, Ref<Transform> CurrencyUIController::*icon) {
  if (const CurrencyUIController* b = bar.Get()) return (*b).*icon;
  return nullptr;
}
}  // namespace

// Takes an icon from the pool, places it under the hub and hands it the flight's data. Returns
// null when there is no prefab, no pooled object or no FylingCoinGem on it; the callback has then
// already run, so a caller must not run it again.
FylingCoinGem* UIController::SpawnFlyingCoinGem(bool x2, float speed, Vec2 pos, CoinGemType type, Ref<Transform> des,
                                                std::function<void()> callback, bool excuseNow, int qty,
                                                std::optional<ItemInventory> item, Category category,
                                                ManaSkillType skilltype, const std::string& xx) {
  const Template* prefab = GamePlayResource::Instance()->CoinGemPrefab;
  GameObject* go = prefab != nullptr ? SmartPool::Instance()->Spawn(*prefab, pos, 0) : nullptr;
  FylingCoinGem* icon = go != nullptr ? go->GetComponent<FylingCoinGem>() : nullptr;
  if (icon == nullptr) {
    // No icon to show it: what it would bring arrives now.
    if (go != nullptr) SmartPool::Instance()->Despawn(go);
    // FlyShares relies on this: a share whose icon could not be spawned is still taken off the
    // in-flight counter, which would otherwise stay too high.
    if (callback) callback();
    return nullptr;
  }
  // Position and scale are set after the reparenting, so they hold whatever the new parent or the
  // object's previous use left on it.
  go->transform()->SetParent(transform(), true);
  go->transform()->SetPosition(pos);
  go->transform()->SetLocalScale({kIconScale, kIconScale});
  icon->SetUpData(x2, speed, type, std::move(des), std::move(callback), excuseNow, qty, item, category, skilltype, xx);
  return icon;
}

Transform* UIController::PickupLandingLine() { return GoldBoder.Get(); }

// The slot machine comes with its screen; until then it is never shown.
bool UIController::IsSlotMachineShown() { return false; }

// Splits earn over a random number of icons and raises inFlight by the whole amount; each landing
// takes its share off again. With earn 100 the counter rises by 100, and a first share of 15 would
// leave 85 of it.
void UIController::FlyShares(int earn, Vec2 pos, CoinGemType type, Ref<Transform> des, int& inFlight) {
  auto shares = std::make_shared<FlightShares>(earn, Random::Range(6, 10));
  // Must come before the loop: a spawn that fails runs its callback at once, and that already
  // subtracts a share.
  inFlight += earn;
  const Ref<UIController> self(this);
  // Points into the hub, so inFlight must be one of its own fields, as goldInFlight_ and
  // gemInFlight_ are. A local variable would be gone before the icons land.
  int* counter = &inFlight;
  const int n = shares->icons();
  for (int i = 0; i < n; ++i) {
    SpawnFlyingCoinGem(false, kFlightSpeed, pos, type, des,
                       [self, shares, counter] {
                         // The hub is checked before the counter is touched, because the counter
                         // lives inside it. If the hub is gone, the landing is dropped.
                         UIController* hub = self.Get();
                         if (hub == nullptr) return;
                         *counter -= shares->Land();
                         hub->RefreshCurrencyBar();
                       },
                       true, 1, std::nullopt, Category::Helmet, ManaSkillType::Freeze, "");
  }
}

void UIController::SpawnGold(int earn, Vec2 pos) {
  // Credited now (the quests and "GetCoin" too); the icons show it landing.
  DataManager::Instance()->CreditGoldFlight(earn);
  ShowGoldFlightFrom(earn, pos);
}

void UIController::SpawnGem(int earn, Vec2 pos) {
  DataManager::Instance()->CreditGemFlight(earn);
  ShowGemFlightFrom(earn, pos);
}

// The last run's coins and gems start where the result panel showed them.
void UIController::ShowGoldFlight(int amount) {
  // The leading :: names the class; inside the hub the plain name is the member that refers to the
  // screen.
  const ::GameOverUIController* result = GameOverUIController.Get();
  const Transform* icon = result != nullptr ? result->GoldIcon.Get() : nullptr;
  // Only shows the amount and credits nothing, unlike SpawnGold. Without the result panel or its
  // icon the flight starts at the hub's own position.
  ShowGoldFlightFrom(amount, icon != nullptr ? icon->position() : HubPosition());
}

void UIController::ShowGemFlight(int amount) {
  const ::GameOverUIController* result = GameOverUIController.Get();
  const Transform* icon = result != nullptr ? result->GemIcon.Get() : nullptr;
  ShowGemFlightFrom(amount, icon != nullptr ? icon->position() : HubPosition());
}

void UIController::ShowGoldFlightFrom(int earn, Vec2 pos) {
  if (earn <= 0) return;
  FlyShares(earn, pos, CoinGemType::Gold, BarIcon(CurrencyUIController, &CurrencyUIController::IconGold), goldInFlight_);
  // Comes after FlyShares, so the bar is refreshed with the raised counter and not with the one
  // from before the flight.
  RefreshCurrencyBar();
}

void UIController::ShowGemFlightFrom(int earn, Vec2 pos) {
  // A zero or negative amount leaves here, so neither the bar nor the shop's buttons are refreshed
  // for it.
  if (earn <= 0) return;
  FlyShares(earn, pos, CoinGemType::Gem, BarIcon(CurrencyUIController, &CurrencyUIController::IconGem), gemInFlight_);
  RefreshCurrencyBar();
  // The chest page's buttons follow the new balance.
  if (::ShopUIController* shop = ShopUIController.Get()) shop->CheckButtons();
}

// Purely a picture: it passes no callback, raises no in-flight counter and credits nothing.
void UIController::SpawnStamina(Vec2 pos) {
  const Ref<Transform> des = BarIcon(CurrencyUIController, &CurrencyUIController::IconStamina);
  for (int i = 0; i < kStaminaIcons; ++i) {
    FylingCoinGem* icon = SpawnFlyingCoinGem(false, kFlightSpeed, pos, CoinGemType::Stamina, des, nullptr, true,
                                             kStaminaIcons, std::nullopt, Category::Helmet, ManaSkillType::Freeze, "");
    if (icon != nullptr) icon->transform()->SetLocalScale({kStaminaScale, kStaminaScale});
  }
}

// The slot machine's and the reward wheel's counters come with those screens.
void UIController::SpawnFlyingGoldInSM(int qty, Vec2, std::function<void()>) { CounterNotInThisBuild("Slot machine", qty); }

void UIController::SpawnFlyingGemInSM(int qty, Vec2, std::function<void()>) { CounterNotInThisBuild("Slot machine", qty); }

void UIController::SpawnFlyingGoldInGacha(int qty, Vec2, std::function<void()>) {
  CounterNotInThisBuild("Reward wheel", qty);
}

void UIController::SpawnFlyingGemInGacha(int qty, Vec2, std::function<void()>) {
  CounterNotInThisBuild("Reward wheel", qty);
}

void UIController::CounterNotInThisBuild(const char* screen, int qty) {
  Log::Debug(std::string(screen) + ": not in this build yet (" + std::to_string(qty) + " icons to its counter)");
}

// ---------------------------------------------------------------- pooled effects

GameObject* UIController::SpawnSpark(Vec2 pos, float rot) {
  if (SoundController* sound = SoundController::Existing()) sound->PlaySound("bounce");
  return SpawnSomething(GamePlayResource::Instance()->ShieldSparkPrefab, pos, rot, 1);
}

// Any BloodType other than 0 or 1 spawns nothing, so callers must accept null.
GameObject* UIController::SpawnBlood(Vec2 pos, float rot) {
  GamePlayResource* resource = GamePlayResource::Instance();
  switch (DataManager::Instance()->SettingData.BloodType) {
    case 0: return SpawnSomething(resource->BloodPrefab, pos, rot, 1);
    case 1: return SpawnSomething(resource->Blood2Prefab, pos, rot, 1);
    default: return nullptr;
  }
}

// Spawns a pooled effect and returns it to the pool after the given time. The returned pointer is
// only good for that long, since the pool may then hand the same object to another spawn.
GameObject* UIController::SpawnSomething(const Template* prefab, Vec2 pos, float rot, float time) {
  if (prefab == nullptr) return nullptr;
  GameObject* go = SmartPool::Instance()->Spawn(*prefab, pos, rot);
  if (go == nullptr) return nullptr;
  // The delayed call holds a Ref and asks again when it fires, as the object may be gone by then.
  const Ref<GameObject> spawned(go);
  DelayedCalls::After(this, time, [spawned] {
    if (GameObject* g = spawned.Get()) SmartPool::Instance()->Despawn(g);
  });
  return go;
}

Vec2 UIController::HubPosition() const { return transform()->position(); }
