// Player-state operations other subsystems call: currencies, stamina, inventory and
// pieces, base stats and the hero's look, difficulty, special packages, the segment, and
// the record side of the menu's flights and piggy display.
#include <algorithm>
#include <cmath>

#include "data/Constants.h"
#include "platform/core/DelayedCalls.h"
#include "platform/io/JsonRecord.h"
#include "platform/services/PlatformServices.h"
#include "platform/services/Services.h"
#include "platform/sys/Log.h"
#include "platform/sys/Random.h"
#include "platform/sys/SaturatingMath.h"
#include "services/GamePlayResource.h"
#include "state/DataManager.h"
#include "tools/QBMaths.h"

namespace {

// The stamina text below spells this limit out as "/100", so the two must change together.
constexpr int kStaminaCap = 100;
constexpr double kStaminaFlashSeconds = 0.5;
constexpr int kSpecialPackages = 11;

// Callers pass plain integers, and a negative one cast to size_t would become a huge index, so the
// range is tested before any cast.
bool IsCategory(int category) { return category >= 0 && category < kCategoryCount; }

const char* SegmentName(UserPropertyType type) {
  switch (type) {
    case UserPropertyType::Fish: return "Fish";
    case UserPropertyType::ForeverFish: return "ForeverFish";
    case UserPropertyType::Dolphin: return "Dolphin";
    case UserPropertyType::Whale: return "Whale";
  }
  // Reached only by a value outside the enumeration, for instance one cast from a number.
  return "Fish";
}

}  // namespace

// ---------------------------------------------------------------- currencies and stamina

void DataManager::ShowCurrencyTexts() {
  const std::string gold = Constants::FormatNum(Gold);
  const std::string gem = Constants::FormatNum(Gem);
  for (CurrencyView* view : SceneSeam<CurrencyView>::All()) {
    view->ShowGoldText(gold);
    view->ShowGemText(gem);
  }
}

// Takes the new balance, not a difference. The event must come before the assignment because the
// amount spent is derived from the old balance: going from 500 to 380 reports 120. A rise reports
// nothing here; CreditGoldFlight sends its own event for that.
void DataManager::Gold_(int value) {
  if (value < Gold) Services::Get().Events().LogEvent("SpendCoin", "number", SaturatingMath::Sub(Gold, value));
  Gold = value;
  ShowCurrencyTexts();
}

void DataManager::Gem_(int value) {
  if (value < Gem) Services::Get().Events().LogEvent("SpendGem", "number", SaturatingMath::Sub(Gem, value));
  Gem = value;
  ShowCurrencyTexts();
}

// Takes the new total. A drop flashes the animation, and any total under the cap makes sure the
// refill countdown is running. Totals above 100 are kept, so the text can read "120/100".
void DataManager::Stamina(int value) {
  const std::vector<CurrencyView*> views = SceneSeam<CurrencyView>::All();
  if (value < Stamina_) {
    for (CurrencyView* view : views) view->SetStaminaAnimVisible(true);
    // The views are asked for again when the delay ends instead of being captured, since a screen
    // may have gone in that half second and its pointer with it.
    DelayedCalls::After(this, kStaminaFlashSeconds, [] {
      for (CurrencyView* view : SceneSeam<CurrencyView>::All()) view->SetStaminaAnimVisible(false);
    });
  }
  // Spending more than is left ends at zero: 3 minus 5 arrives as -2 and is stored as 0.
  Stamina_ = std::max(0, value);
  const std::string text = std::to_string(Stamina_) + "/100";
  for (CurrencyView* view : views) view->ShowStaminaText(text);
  if (Stamina_ < kStaminaCap) {
    // -1 means no countdown is running. Starting only from -1 keeps the time already waited:
    // dropping from 100 to 95 starts the countdown, and dropping on to 90 leaves it as it is.
    if (StaminaTime == -1) {
      StaminaTime = Constants::STAMINA_TIME;
      for (CurrencyView* view : views) view->SetStaminaTimeVisible(true);
    }
  } else {
    // A running countdown is left to the loop, which ends it.
    for (CurrencyView* view : views) view->SetStaminaTimeVisible(false);
  }
}

// ---------------------------------------------------------------- inventory and pieces

ItemInventory* DataManager::AddItemToInventory(std::string_view id) {
  const ItemInventoryBase* def = GamePlayResource::Instance()->DataItemInventory.FindBase(id);
  if (def == nullptr) {
    Log::Error("AddItemToInventory: the equipment catalogue has no item '" + std::string(id) + "'; nothing is added");
    return nullptr;
  }
  // The size before the append becomes the new item's IID, which is exactly the index it lands on:
  // with 7 items stored, the eighth gets 7. ItemAt and the Equipped slots rely on this.
  Inventory.emplace_back(def->ID, def->Name, def->Rarity, def->Category, 1, static_cast<int>(Inventory.size()));
  if (MenuStateView* view = menu.Get()) view->CheckNoti();
  return &Inventory.back();
}

// Only the identifier and the rarity come from the argument. Name and category are read from the
// catalogue, and the new item starts at level 1 with its own IID, whatever the argument carried.
ItemInventory* DataManager::AddItemToInventory(const ItemInventory& item) {
  const ItemInventoryBase* def = GamePlayResource::Instance()->DataItemInventory.FindBase(item.ID);
  if (def == nullptr) {
    Log::Error("AddItemToInventory: the equipment catalogue has no item '" + item.ID + "'; nothing is added");
    return nullptr;
  }
  Inventory.emplace_back(def->ID, def->Name, item.Rarity, def->Category, 1, static_cast<int>(Inventory.size()));
  if (MenuStateView* view = menu.Get()) view->CheckNoti();
  return &Inventory.back();
}

// Looks in the catalogue, not in what the player owns. The result is a detached level 1 item whose
// IID of -1 names no place in Inventory, so ItemAt finds nothing for it.
std::optional<ItemInventory> DataManager::GetItemInventoryByID(std::string_view id) const {
  const ItemInventoryBase* def = GamePlayResource::Instance()->DataItemInventory.FindBase(id);
  if (def == nullptr) return std::nullopt;
  return ItemInventory(def->ID, def->Name, def->Rarity, def->Category, 1, -1);
}

void DataManager::AddMaterialToInventory(int category, int quantity) {
  // Checks the known kinds and the actual length of Materials, because a loaded record may hold
  // fewer entries than there are kinds.
  if (!IsCategory(category) || category >= static_cast<int>(Materials.size())) {
    Log::Error(Log::Line("AddMaterialToInventory: no piece kind ", category, "; nothing is added"));
    return;
  }
  int& pieces = Materials[static_cast<size_t>(category)];
  pieces = SaturatingMath::Add(pieces, quantity);
  if (MenuStateView* view = menu.Get()) view->CheckNoti();
  Services::Get().Events().LogEvent("GetPiece", "number", quantity);
}

// Consumed items are still in Inventory, so they have to be filtered out here. Worn ones count.
int DataManager::GetItemCount(std::string_view id, ::Rarity rarity) const {
  return static_cast<int>(std::count_if(Inventory.begin(), Inventory.end(), [&](const ItemInventory& item) {
    return item.ID == id && item.Rarity == rarity && !item.Removed;
  }));
}

int DataManager::MaterialCount(::Category category) const {
  const auto index = static_cast<size_t>(category);
  return index < Materials.size() ? Materials[index] : 0;
}

const ItemInventory* DataManager::GetEquippedItem(int category) const {
  if (!IsCategory(category) || category >= static_cast<int>(Equipped.size())) return nullptr;
  // The slot stores an Inventory index, with -1 for empty. The check on the next line also catches
  // an index past the end, which then reads as an empty slot.
  const int index = Equipped[static_cast<size_t>(category)];
  if (index < 0 || index >= static_cast<int>(Inventory.size())) return nullptr;
  return &Inventory[static_cast<size_t>(index)];
}

ItemInventory* DataManager::GetEquippedItem(int category) {
  // Reuses the const lookup so the bounds rules exist once. Casting const away is valid because
  // this overload is only called on a non-const store.
  return const_cast<ItemInventory*>(static_cast<const DataManager*>(this)->GetEquippedItem(category));
}

void DataManager::ClearNewItem() {
  for (ItemInventory& item : Inventory) item.New = false;
  // The badges are recomputed only after every flag is cleared, otherwise they would still count
  // items as new.
  if (MenuStateView* view = menu.Get()) view->CheckNoti();
}

int DataManager::GetLeastMaterial() const {
  // With no pieces at all, the search below would always settle on kind 0, so one of the kinds 0
  // to 3 is drawn instead (the upper bound is exclusive). An empty list also passes this test,
  // which keeps the search from returning an index that does not exist.
  if (std::all_of(Materials.begin(), Materials.end(), [](int m) { return m == 0; })) return Random::Range(0, 4);
  size_t least = 0;
  for (size_t i = 1; i < Materials.size(); ++i) {
    // The strict comparison lets the lowest index win a tie: {5, 2, 2, 7} gives 1.
    if (Materials[i] < Materials[least]) least = i;
  }
  return static_cast<int>(least);
}

// ---------------------------------------------------------------- base stats and look

void DataManager::CalculateBaseByLevel() {
  // The integer product saturates before it becomes a float, so an extreme level stops at the
  // limit instead of overflowing.
  HP = static_cast<float>(SaturatingMath::Mul(Level, Constants::BASE_HP));
  Damage = static_cast<float>(SaturatingMath::Mul(Level, Constants::BASE_DAMAGE));
  Firerate = static_cast<float>(Level) * Constants::BASE_FIRERATE;
}

// The weapon adds its attack directly, while the shield acts as a factor on the weapon. With a
// weapon of 20 and a shield of 0.5 the result is the base plus 20 plus 10; without a weapon the
// shield adds nothing. The base is the plain constant, not the Damage scaled by level.
int DataManager::GetBaseDamageAfterEquipped() const {
  float weaponAttack = 0.f;
  float shieldAttack = 0.f;
  if (const ItemInventory* weapon = GetEquippedItem(static_cast<int>(Category::Weapon))) weaponAttack = weapon->Attack();
  if (const ItemInventory* shield = GetEquippedItem(static_cast<int>(Category::Shield))) shieldAttack = shield->Attack();
  return Constants::BASE_DAMAGE + Constants::ToInt(weaponAttack) + Constants::ToInt(weaponAttack * shieldAttack);
}

void DataManager::EquipItem() {
  HeroOutfit* outfit = hero.Get();
  // Without a hero on screen there is nothing to dress. Nothing is lost, because the outfit is
  // derived from the Equipped slots on each call.
  if (outfit == nullptr) return;
  auto part = [&](Category category) {
    const ItemInventory* item = GetEquippedItem(static_cast<int>(category));
    return item != nullptr ? item->ID : std::string("none");
  };
  outfit->GenerateSkin(part(Category::Helmet), part(Category::Armor), part(Category::Weapon), part(Category::Shield), true,
                       false);
}

// ---------------------------------------------------------------- difficulty

const DifficultConfig& DataManager::Difficulty() const {
  if (const auto& config = GamePlayResource::Instance()->OtherConfig.difConfig) return *config;
  // A configuration text without the part: the built-in limits, never none.
  static const DifficultConfig builtIn = [] {
    ::OtherConfig parsed;
    JsonRecord::Parse(Constants::STR_OTHER_CONFIG, parsed);
    // Parsed once, on first use. If even the built-in text lacks this part, the struct's default
    // values serve, so callers always get a valid reference.
    return parsed.difConfig ? *parsed.difConfig : DifficultConfig{};
  }();
  return builtIn;
}

// Reading also refreshes the menu's difficulty text when a menu is present. Each step is worth ten
// percent around 100: a count of 3 shows 130%, and -2 shows 80%.
int DataManager::DifficultCount() {
  if (MenuStateView* view = menu.Get())
    view->ShowDifficultText("Difficult: " + std::to_string(SaturatingMath::Add(100, SaturatingMath::Mul(10, _DifficultCount))) + "%");
  return _DifficultCount;
}

void DataManager::DifficultCount(int value) {
  const DifficultConfig& config = Difficulty();
  // The count stays between -DifLoseMax and DifWinMax. A request beyond either end stores the
  // limit and returns, so the event below is sent only for values within the range.
  if (value < SaturatingMath::Sub(0, config.DifLoseMax)) {
    _DifficultCount = SaturatingMath::Sub(0, config.DifLoseMax);
    return;
  }
  if (value > config.DifWinMax) {
    _DifficultCount = config.DifWinMax;
    return;
  }
  _DifficultCount = value;
  const BattleRunState* run = battle.Get();
  // Outside a battle both numbers fall back to 0, and the event then names the first checkpoint's
  // start stage.
  const int checkpoint = run != nullptr ? run->CurrentCheckpoint() : 0;
  const int stage = run != nullptr ? run->CurrentStage() : 0;
  const int globalStage = GamePlayResource::Instance()->GetStartStage(checkpoint) + stage;
  Services::Get().Events().LogEvent(
      "LevelOfDifficult",
      {{"stage", std::to_string(Chapter + 1) + "_" + std::to_string(globalStage)}, {"level", static_cast<double>(value) / 100.0}});
}

// Counts losses until DifLoseStep is reached, then lowers the difficulty by DifLoseRange and
// starts over. With a step of 3 and a range of 2, the third loss takes a count of 1 to -1 and the
// streak back to 0. UpgradeItem and EvolveItems write 0 to end a streak early.
void DataManager::DifficultLoseCount(int value) {
  _DiffucultLoseCount = value;
  if (value >= Difficulty().DifLoseStep) {
    DifficultCount(SaturatingMath::Sub(DifficultCount(), Difficulty().DifLoseRange));
    _DiffucultLoseCount = 0;
  }
}

// The counterpart for wins: reaching DifWinStep raises the difficulty by DifWinRage, and the
// setter's upper limit still applies.
void DataManager::DifficultWinCount(int value) {
  _DifficultWinCount = value;
  if (value >= Difficulty().DifWinStep) {
    DifficultCount(SaturatingMath::Add(DifficultCount(), Difficulty().DifWinRage));
    _DifficultWinCount = 0;
  }
}

// ---------------------------------------------------------------- special packages

void DataManager::RemakeSpecialPackageIDs() {
  std::vector<int> ids = Constants::GetIncreaseIntList(kSpecialPackages);
  // Four different entries are drawn; sorting them afterwards makes the stored order independent
  // of the order of the draw.
  std::vector<int> drawn = QBMaths::GetRandomNoDuplicate(ids, 4);
  std::sort(drawn.begin(), drawn.end());
  SpecialPackageIDs = std::move(drawn);
}

// ---------------------------------------------------------------- segment

void DataManager::CalculateUserType() {
  // Kept because UserPropertyType is overwritten below; comparing with it at the end limits the
  // analytics update to a real change of segment.
  const ::UserPropertyType loaded = UserPropertyType;
  const UserClassificationMultiplier& limits = GamePlayResource::Instance()->UserClassificationMultiplier;
  // An empty or unreadable LastOffline counts as 0 seconds, so a record without a usable time is
  // treated as not having been away.
  const double daysAway = SecondsSince(LastOffline) / 86400.0;
  if (CheckPoint >= limits.X || (loaded == ::UserPropertyType::Fish && daysAway >= limits.Z)) {
    UserPropertyType = ::UserPropertyType::ForeverFish;
  } else if (UserPropertyType == ::UserPropertyType::Fish || UserPropertyType == ::UserPropertyType::ForeverFish) {
    UserPropertyType = ::UserPropertyType::Fish;
  }
  if (UserPropertyType != loaded) {
    Services::Get().Events().SetUserProperty("paid_user", SegmentName(UserPropertyType));
    // MaxUserPropertyType only ever rises here, compared by numeric value, so the order of the
    // enumerators matters.
    if (static_cast<int>(UserPropertyType) > static_cast<int>(MaxUserPropertyType)) MaxUserPropertyType = UserPropertyType;
  }
  if (MenuStateView* view = menu.Get()) view->ShowUserPropertyText(SegmentName(UserPropertyType));
}

// ---------------------------------------------------------------- flights and piggy

void DataManager::CreditGoldFlight(int earn) {
  // The balance is updated first, and the same earnings then go to both quests: 300 coins add 300
  // to each.
  Gold_(SaturatingMath::Add(Gold, earn));
  CheckQuestAndIncrease("COLLECT_INGAME_GOLD_1000", earn);
  CheckQuestAndIncrease("COLLECT_INGAME_GOLD_2000", earn);
  Services::Get().Events().LogEvent("GetCoin", "number", earn);
}

void DataManager::CreditGemFlight(int earn) {
  Gem_(SaturatingMath::Add(Gem, earn));
  Services::Get().Events().LogEvent("GetGem", "number", earn);
}

void DataManager::CheckPigData(bool iscontinue) {
  ::PiggyBankData& bank = PiggyBankData;
  // Remembered before the bank changes, so the display can count up from the old balance although
  // the record already holds the new one.
  const int countedFrom = bank.GemCollected;
  // The countdown looks at the balance before this check's count-up, which the display
  // shows only afterwards.
  if (bank.GemCollected >= Constants::PiggyBankBot && bank.TimeToRestart == -1) bank.TimeToRestart = Constants::PIGGY_BANK_TIME;
  int taken = 0;
  if (bank.GemCollectedInGame > 0 && !iscontinue) {
    // Taken and counted in at once, up to the bar's top, so a second check during the
    // display's count-up finds nothing left to count and a reload in the middle loses
    // nothing; the display counts up on its own. A bank already above the top is never
    // lowered.
    taken = bank.GemCollectedInGame;
    // Whatever does not fit is dropped: a bank 30 below the top that receives 50 ends at the top.
    // The addition saturates so that a huge amount cannot wrap around and slip under the limit.
    const int counted = std::min(Constants::PiggyBankTop, SaturatingMath::Add(bank.GemCollected, taken));
    bank.GemCollected = std::max(bank.GemCollected, counted);
    bank.GemCollectedInGame = 0;
  }
  // Runs even when nothing was counted. The display gets the updated bank, the old balance and the
  // amount taken, which is 0 when iscontinue is set.
  if (MenuStateView* view = menu.Get()) view->ShowPigData(bank, countedFrom, taken, iscontinue);
}
