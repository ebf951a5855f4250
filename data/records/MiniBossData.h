/*
 * Carries one miniboss's base values and optional level steps, and passes them by key to a visitor
 * through Fields.
 */
#pragma once
// One miniboss: its base values and its level steps (absent when the text has none).
#include <optional>
#include <string>
#include <vector>

#include "data/records/MiniBossMultiplier.h"

struct MiniBossData {
  std::string ID;
  int Level = 0;
  int BaseHP = 0;
  int BaseArmor = 0;
  float BaseSpeedMove = 0.f;
  float BaseFirerate = 0.f;
  float BaseAccuracy = 0.f;
  int BaseDamage = 0;
  int BaseXP = 0;
  int BaseGold = 0;
  // An absent list and an empty one are different states here; check that it has a value before
  // walking it.
  std::optional<std::vector<MiniBossMultiplier>> Multipliers;

  template <class V>
  void Fields(V& v) {
    v("ID", ID);
    v("Level", Level);
    v("BaseHP", BaseHP);
    v("BaseArmor", BaseArmor);
    v("BaseSpeedMove", BaseSpeedMove);
    v("BaseFirerate", BaseFirerate);
    v("BaseAccuracy", BaseAccuracy);
    v("BaseDamage", BaseDamage);
    v("BaseXP", BaseXP);
    v("BaseGold", BaseGold);
    v("Multipliers", Multipliers);
  }
};
