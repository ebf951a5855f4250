/*
 * Computes an owned item's stats from its catalogue definition, its rarity and its level. Each
 * getter looks the definition up again by ID and falls back to a neutral value when there is none.
 * Attack and defence first carry the base over the rarity steps, then apply the level curve;
 * critical, fire rate and skill chance grow linearly with the rarity steps gained. Saving writes
 * these derived values out, or the ones kept from loading when the definition is unknown.
 */
#include "equipment/ItemInventory.h"

#include <array>
#include <vector>

#include "data/Constants.h"
#include "data/EconomyFormulas.h"
#include "platform/io/JsonRecord.h"
#include "platform/sys/SaturatingMath.h"
#include "services/GamePlayResource.h"

namespace {

// A multiplier of one rarity; a short list (a remote text) or a bad rarity reads as 0.
int MulAt(const std::vector<int>& list, int rarity) {
  if (rarity < 0 || rarity >= static_cast<int>(list.size())) return 0;
  return list[static_cast<size_t>(rarity)];
}

const EquipMul& Multipliers() { return GamePlayResource::Instance()->EquipMul; }

// The definition's value carried over each rarity step up to `rarity`: the base of the next
// rarity is what the item would show one level above the previous rarity's cap.
int GrowOverRarity(int base, int fromRarity, int rarity, const std::vector<int>& mul) {
  int v = base;
  // Does not run when the item is still at the definition's rarity, so the base comes back
  // unchanged.
  for (int k = fromRarity; k < rarity; ++k) {
    const int m = GamePlayResource::GetMaxLevelByRank(static_cast<::Rarity>(k)) + 1;
    // With v = 20, a level cap of 10 and a multiplier of 5, m is 11 and the result is (20 + 55) /
    // 2.1, about 35.7 before ToInt. Each step feeds its whole-number result into the next.
    const float numerator = static_cast<float>(SaturatingMath::Add(v, SaturatingMath::Mul(m, MulAt(mul, k))));
    const float denominator = static_cast<float>(m) * 0.1f + 1.0f;
    v = Constants::ToInt(numerator / denominator);
  }
  return v;
}

// (base + level x mul) / (level x 0.1 + 1), all in float; the sum saturates for a stored
// level at the ends of the range.
float LevelCurve(int base, int level, int mul) {
  // Base 20, level 10 and multiplier 5 give 70 / 2 = 35. Callers pass only levels above 1, which
  // keeps the denominator above 1.
  const float numerator = static_cast<float>(SaturatingMath::Add(base, SaturatingMath::Mul(level, mul)));
  const float denominator = static_cast<float>(level) * 0.1f + 1.0f;
  return numerator / denominator;
}

}  // namespace

ItemInventory::ItemInventory(std::string id, std::string name, ::Rarity rarity, ::Category category, int level, int iid)
    : ID(std::move(id)), Name(std::move(name)), Rarity(rarity), Category(category), Level(level), IID(iid) {
  // Set in the body because the lookup needs ID to be in place. The dataset must be loaded by
  // then: without a definition the skill stays None.
  SkillType = SkillOfDefinition(Data());
}

::SkillType ItemInventory::SkillOfDefinition(const ItemInventoryBase* def) {
  if (def == nullptr || !def->BaseSkill) return ::SkillType::None;
  return SkillTypeFromName(def->BaseSkill->id);
}

const ItemInventoryBase* ItemInventory::Data() const {
  // The pointer leads into the dataset's own list, so use it at once rather than storing it.
  return GamePlayResource::Instance()->DataItemInventory.FindBase(ID);
}

int ItemInventory::BaseDamage() const {
  const ItemInventoryBase* def = Data();
  if (def == nullptr) return 0;
  return GrowOverRarity(Constants::ToInt(def->BaseDamage), static_cast<int>(def->Rarity), static_cast<int>(Rarity),
                        Multipliers().DmgMul);
}

int ItemInventory::BaseDefense() const {
  const ItemInventoryBase* def = Data();
  if (def == nullptr) return 0;
  return GrowOverRarity(def->BaseDefense, static_cast<int>(def->Rarity), static_cast<int>(Rarity), Multipliers().DefMul);
}

float ItemInventory::Attack() const {
  const ItemInventoryBase* def = Data();
  if (def == nullptr) return 0.f;
  // Shields, helmets and armour carry a fraction that multiplies the weapon's attack.
  if (Category != ::Category::Weapon) return def->BaseDamage;
  if (def->BaseDamage == 0.f) return 0.f;
  const int base = BaseDamage();
  // Level 1 shows the plain base; the curve would already give (base + mul) / 1.1 there.
  if (Level <= 1) return static_cast<float>(base);
  return LevelCurve(base, Level, MulAt(Multipliers().DmgMul, static_cast<int>(Rarity)));
}

int ItemInventory::Defense() const {
  const ItemInventoryBase* def = Data();
  if (def == nullptr || def->BaseDefense == 0) return 0;
  const int base = BaseDefense();
  if (Level <= 1) return base;
  return Constants::ToInt(LevelCurve(base, Level, MulAt(Multipliers().DefMul, static_cast<int>(Rarity))));
}

int ItemInventory::RealLevel() const {
  const ItemInventoryBase* def = Data();
  const int r = static_cast<int>(Rarity);
  const int b = def != nullptr ? static_cast<int>(def->Rarity) : r;
  // Going from rarity k to k + 1 adds (k + 1) x 10. With b = 1 and r = 3 this is (6 - 1) x 10 + 1
  // = 51; at the definition's own rarity it is 1. Level plays no part.
  return (r * (r + 1) / 2 - b * (b + 1) / 2) * 10 + 1;
}

int ItemInventory::PieceLevelUp() const {
  static constexpr std::array<int, kRarityCount> kPieces{5, 7, 10, 15, 20};
  const int r = static_cast<int>(Rarity);
  // A rarity outside the table asks for the highest count.
  if (r < 0 || r >= kRarityCount) return kPieces.back();
  return kPieces[static_cast<size_t>(r)];
}

bool ItemInventory::CanEvolve() const {
  if (Rarity == ::Rarity::SuperRare || Removed || Data() == nullptr || holder_ == nullptr) return false;
  // Copies count only when both identifier and rarity match.
  return holder_->GetItemCount(ID, Rarity) >= 3;
}

bool ItemInventory::CanUpgrade() const {
  if (Data() == nullptr || holder_ == nullptr) return false;
  if (Level >= GamePlayResource::GetMaxLevelByRank(Rarity)) return false;
  // Tests level and pieces only; whether the player can pay Cost() is not checked here.
  return holder_->MaterialCount(Category) >= PieceLevelUp();
}

int ItemInventory::Cost() const {
  const ItemInventoryBase* def = Data();
  if (def == nullptr) return 0;
  return EconomyFormulas::UpgradeCost(*def, Level);
}

float ItemInventory::Critical() const {
  const ItemInventoryBase* def = Data();
  // A zero base means the item lacks this stat, and evolving does not add it. Otherwise a base of
  // 0.05 with a parameter of 0.01 gives 0.07 after two steps.
  if (def == nullptr || def->BaseCritical == 0.f) return 0.f;
  return def->BaseCritical + def->EvolCritParam * static_cast<float>(EvolveQty());
}

float ItemInventory::Firerate() const {
  const ItemInventoryBase* def = Data();
  if (def == nullptr || def->BaseFirerate == 0.f) return 0.f;
  return def->BaseFirerate + def->EvolFrParam * static_cast<float>(EvolveQty());
}

float ItemInventory::SkillChance() const {
  const ItemInventoryBase* def = Data();
  if (SkillType == ::SkillType::None || def == nullptr || !def->BaseSkill) return 0.f;
  return def->BaseSkill->prob + def->EvolSkillParam * static_cast<float>(EvolveQty());
}

int ItemInventory::EvolveQty() const {
  const ItemInventoryBase* def = Data();
  if (def == nullptr) return 0;
  return static_cast<int>(Rarity) - static_cast<int>(def->Rarity);
}

int ItemInventory::TotalAttack(const ItemInventory* weapon, const ItemInventory* shield, const ItemInventory* armor) {
  const float w = weapon != nullptr ? weapon->Attack() : 0.f;
  const float s = shield != nullptr ? shield->Attack() : 0.f;
  const float a = armor != nullptr ? armor->Attack() : 0.f;
  // The fractions are added before they scale the weapon: w = 100, s = 0.25 and a = 0.5 add 100 +
  // 75 to BASE_DAMAGE. Without a weapon both terms are 0, whatever else is worn.
  return Constants::BASE_DAMAGE + Constants::ToInt(w) + Constants::ToInt(w * (s + a));
}

int ItemInventory::TotalDefense(const ItemInventory* helmet, const ItemInventory* shield, const ItemInventory* armor) {
  int total = 0;
  for (const ItemInventory* item : {helmet, shield, armor}) {
    if (item != nullptr) total = SaturatingMath::Add(total, item->Defense());
  }
  return total;
}

nlohmann::ordered_json ItemInventory::SavedValues() const {
  const ItemInventoryBase* def = Data();
  // Without a definition the getters would yield mostly zeros, so the loaded values go back out
  // unchanged and survive the save.
  if (def == nullptr && keptValues_.is_object()) return keptValues_;
  nlohmann::ordered_json values = nlohmann::ordered_json::object();
  values["Data"] = def != nullptr ? JsonRecord::ToJson(*def) : nlohmann::ordered_json();
  values["Attack"] = JsonRecord::ToJson(Attack());
  values["BaseDamage"] = BaseDamage();
  values["BaseDefense"] = BaseDefense();
  values["Defense"] = Defense();
  values["RealLevel"] = RealLevel();
  values["PieceLevelUp"] = PieceLevelUp();
  values["CanEvolve"] = CanEvolve();
  values["CanUpgrade"] = CanUpgrade();
  values["Cost"] = Cost();
  values["Critical"] = JsonRecord::ToJson(Critical());
  values["Firerate"] = JsonRecord::ToJson(Firerate());
  values["SkillChance"] = JsonRecord::ToJson(SkillChance());
  values["EvolveQty"] = EvolveQty();
  return values;
}

void ItemInventory::KeepSavedValues(const nlohmann::ordered_json& savedItem) {
  // Set before the check, so input that is not an object leaves an empty object, which SavedValues
  // still accepts as kept values.
  keptValues_ = nlohmann::ordered_json::object();
  if (!savedItem.is_object()) return;
  for (const char* key : kSavedValueKeys) {
    const auto it = savedItem.find(key);
    // A missing key is stored as null, so every listed key is present, in list order.
    keptValues_[key] = it != savedItem.end() ? *it : nlohmann::ordered_json();
  }
}
