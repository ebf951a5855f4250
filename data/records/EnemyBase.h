/*
 * Carries one kind's base values, all floats, together with its list of level steps, and passes
 * both to a visitor through Fields.
 */
#pragma once
// One soldier kind: its level-1 values and its level steps.
#include <string>
#include <vector>

#include "data/records/EnemyMultiplier.h"

struct EnemyBase {
  std::string Id;
  float BaseHP = 0.f;
  float BaseArmor = 0.f;
  float BaseSpeedMove = 0.f;
  float BaseFireRate = 0.f;
  float BaseAccuracy = 0.f;
  float BaseDamage = 0.f;
  float BaseXP = 0.f;
  float BaseGold = 0.f;
  // Entry 0 belongs to level 2, so level 1 needs no entry.
  std::vector<EnemyMultiplier> Muls;

  template <class V>
  void Fields(V& v) {
    v("Id", Id);
    v("BaseHP", BaseHP);
    v("BaseArmor", BaseArmor);
    v("BaseSpeedMove", BaseSpeedMove);
    v("BaseFireRate", BaseFireRate);
    v("BaseAccuracy", BaseAccuracy);
    v("BaseDamage", BaseDamage);
    v("BaseXP", BaseXP);
    v("BaseGold", BaseGold);
    v("Muls", Muls);
  }
};
