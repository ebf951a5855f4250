/*
 * Carries one boss's values as a plain record that starts zeroed and shows its members to a
 * visitor through Fields.
 */
#pragma once
// The boss's values; it is not scaled by level or difficulty.
#include <string>
#include <utility>

struct BossData {
  std::string ID;
  int BaseHP = 0;
  int BaseDef = 0;
  int BaseArmor = 0;
  int BaseDamage = 0;
  int BaseXP = 0;
  int BaseGold = 0;
  float BaseFireRate = 0.f;
  float BaseSpeedMove = 0.f;
  float BaseAccuracy = 0.f;

  // Needed because the constructor below suppresses the implicit default one.
  BossData() = default;
  // Six ints and then three floats follow the identifier, so swapped arguments of one type still
  // compile; keep to this order.
  BossData(std::string id, int baseHP, int baseDef, int baseArmor, int baseDamage, int baseXP, int baseGold,
           float baseFireRate, float baseSpeedMove, float baseAccuracy)
      : ID(std::move(id)),
        BaseHP(baseHP),
        BaseDef(baseDef),
        BaseArmor(baseArmor),
        BaseDamage(baseDamage),
        BaseXP(baseXP),
        BaseGold(baseGold),
        BaseFireRate(baseFireRate),
        BaseSpeedMove(baseSpeedMove),
        BaseAccuracy(baseAccuracy) {}

  // Members are handed over by reference, so a visitor can read or fill them; one not listed here
  // stays unseen.
  template <class V>
  void Fields(V& v) {
    v("ID", ID);
    v("BaseHP", BaseHP);
    v("BaseDef", BaseDef);
    v("BaseArmor", BaseArmor);
    v("BaseDamage", BaseDamage);
    v("BaseXP", BaseXP);
    v("BaseGold", BaseGold);
    v("BaseFireRate", BaseFireRate);
    v("BaseSpeedMove", BaseSpeedMove);
    v("BaseAccuracy", BaseAccuracy);
  }
};
