/*
 * Describes an equipment item as it is first found, along with the parameters by which it grows.
 * An owned item looks its definition up by ID and derives its stats from these fields, so a change
 * here reaches existing items too.
 */
#pragma once
// One equipment definition at the rarity at which it is found.
#include <memory>
#include <string>

#include "data/enums/Category.h"
#include "data/enums/Rarity.h"
#include "data/records/SkillBase.h"

struct ItemInventoryBase {
  std::string ID;
  std::string Name;
  ::Category Category = ::Category::Helmet;
  ::Rarity Rarity = ::Rarity::Common;
  int PieceLevelUp = 0;
  int PriceLevelUp = 0;
  float BaseFirerate = 0.f;
  float PriceLevelUpMultiplier = 0.f;
  // For a weapon this is the attack itself; for other categories it is a fraction of the weapon's
  // attack.
  float BaseDamage = 0.f;
  int PriceEvolve = 0;
  int BaseDefense = 0;
  // Null when the item has no skill, so test it before use.
  std::shared_ptr<SkillBase> BaseSkill;
  float BaseCritical = 0.f;
  float LvUpDefMul = 0.f;
  float LvUpDamMul = 0.f;
  float EvolFrParam = 0.f;
  float EvolSkillParam = 0.f;
  float EvolCritParam = 0.f;

  template <class V>
  void Fields(V& v) {
    v("ID", ID);
    v("Name", Name);
    v("Category", Category);
    v("Rarity", Rarity);
    v("PieceLevelUp", PieceLevelUp);
    v("PriceLevelUp", PriceLevelUp);
    v("BaseFirerate", BaseFirerate);
    v("PriceLevelUpMultiplier", PriceLevelUpMultiplier);
    v("BaseDamage", BaseDamage);
    v("PriceEvolve", PriceEvolve);
    v("BaseDefense", BaseDefense);
    v("BaseSkill", BaseSkill);
    v("BaseCritical", BaseCritical);
    v("LvUpDefMul", LvUpDefMul);
    v("LvUpDamMul", LvUpDamMul);
    v("EvolFrParam", EvolFrParam);
    v("EvolSkillParam", EvolSkillParam);
    v("EvolCritParam", EvolCritParam);
  }
};
