#pragma once
// One owned piece of equipment. Only the item's own fields are kept; every stat is computed
// on each read from the item, its definition in the equipment dataset and the multiplier
// set, in 32-bit float exactly as the formulas are written (promoting to double changes
// the truncated results).
//
// Saved form: the ten fields, then the computed values under their names, evaluated at the
// moment of writing. Reading takes the ten fields and ignores the computed ones. An item
// whose definition the dataset in use lacks keeps and writes back the computed values it
// was loaded with, and reads as zero stats that can be neither upgraded nor evolved.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "data/enums/Category.h"
#include "data/enums/Rarity.h"
#include "data/enums/SkillType.h"
#include "data/records/ItemInventoryBase.h"

struct ItemInventory {
  // What the owning inventory answers for CanEvolve and CanUpgrade; the player store
  // registers itself while it lives.
  class Holder {
   public:
    virtual ~Holder() = default;
    // Unremoved items of this identifier and rarity.
    virtual int GetItemCount(std::string_view id, ::Rarity rarity) const = 0;
    // Pieces owned of one kind.
    virtual int MaterialCount(::Category category) const = 0;
  };
  static void SetHolder(const Holder* holder) { holder_ = holder; }
  static const Holder* CurrentHolder() { return holder_; }

  std::string ID;
  std::string Name;
  ::Rarity Rarity = ::Rarity::Common;
  ::Category Category = ::Category::Helmet;
  int Level = 1;
  int IID = -1;
  bool Equipped = false;
  bool Removed = false;
  bool New = true;
  ::SkillType SkillType = ::SkillType::None;

  // For the record reader; real items come from the constructor below.
  ItemInventory() = default;
  // New, not equipped, not removed; the skill is taken from the definition's skill name.
  ItemInventory(std::string id, std::string name, ::Rarity rarity, ::Category category, int level, int iid);

  // The definition of this ID in the equipment dataset; null when it has none.
  const ItemInventoryBase* Data() const;
  float Attack() const;
  int BaseDamage() const;
  int BaseDefense() const;
  int Defense() const;
  int RealLevel() const;
  int PieceLevelUp() const;
  bool CanEvolve() const;
  bool CanUpgrade() const;
  int Cost() const;
  float Critical() const;
  float Firerate() const;
  float SkillChance() const;
  int EvolveQty() const;

  static ::SkillType SkillOfDefinition(const ItemInventoryBase* def);

  // Totals of the equipped slots as the equipment screen shows them (null = empty slot):
  // 50 + trunc(w) + trunc(w x (shield + armour attack)); the helmet's attack is not counted.
  static int TotalAttack(const ItemInventory* weapon, const ItemInventory* shield, const ItemInventory* armor);
  static int TotalDefense(const ItemInventory* helmet, const ItemInventory* shield, const ItemInventory* armor);

  // The computed values of the saved form, in their order, as one object.
  nlohmann::ordered_json SavedValues() const;
  // Keeps the computed values an item was read with, written back while its definition
  // is missing. Keys other than the computed ones are dropped.
  void KeepSavedValues(const nlohmann::ordered_json& savedItem);

  template <class V>
  void Fields(V& v) {
    v("ID", ID);
    v("Name", Name);
    v("Rarity", Rarity);
    v("Category", Category);
    v("Level", Level);
    v("IID", IID);
    v("Equipped", Equipped);
    v("Removed", Removed);
    v("New", New);
    v("SkillType", SkillType);
    // Computed values: written from a fresh evaluation; on reading they land in these
    // locals and are dropped.
    nlohmann::ordered_json values = SavedValues();
    for (const char* key : kSavedValueKeys) {
      nlohmann::ordered_json value = values.contains(key) ? values[key] : nlohmann::ordered_json();
      v(key, value);
    }
  }

  static constexpr const char* kSavedValueKeys[] = {"Data",     "Attack",     "BaseDamage", "BaseDefense", "Defense",
                                                     "RealLevel", "PieceLevelUp", "CanEvolve", "CanUpgrade", "Cost",
                                                     "Critical", "Firerate",   "SkillChance", "EvolveQty"};

 private:
  static inline const Holder* holder_ = nullptr;
  nlohmann::ordered_json keptValues_;  // object; empty unless the definition was missing at load
};
