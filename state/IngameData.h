/*
 * Plain data with one visitor method: Fields passes each member's name and a reference to a
 * caller-supplied visitor, so one list can serve both reading and writing. PlayerData holds this
 * struct by value and visits it under its own key. The defaults stand until a visitor or other
 * code assigns a member, and no member checks another.
 */
#pragma once
// The state of a running battle, saved with the record when a save happens mid-battle so
// that the next start can offer to resume it from the beginning of that stage.
#include <vector>

#include "equipment/ItemInventory.h"

struct IngameData {
  std::vector<int> MaterialsGained;
  std::vector<ItemInventory> ItemsGained;
  int currentCheckpoint = 0;
  int currentStage = 0;
  // The members ending in BeforeStage hold values from before a stage, kept apart so that a stage
  // can be started over from them.
  int hpBeforeStage = 0;
  int armorDefBeforeStage = 0;
  int helmetDefBeforeStage = 0;
  int shieldDefBeforeStage = 0;
  int maxHpBeforeStage = 0;
  float increaseGoldBeforeStage = 0.f;
  float increaseGemBeforeStage = 0.f;
  float decreaseDmgBeforeStage = 0.f;
  float chanceFreeze = 0.f;
  float chanceLightning = 0.f;
  float chanceFire = 0.f;
  float chanceBounce = 0.f;
  float chanceDouble = 0.f;
  float chanceMulti = 0.f;
  float firerate = 0.f;
  int damage = 0;
  bool didRevive = false;
  int starHeadshotCount = 0;
  int starRageCount = 0;
  int starResistantCount = 0;
  int starAttackCount = 0;
  int starGoldCount = 0;

  // The names here are strings, not tied to the members by the compiler. A new member needs its
  // own line, or the visitor never sees it.
  template <class V>
  void Fields(V& v) {
    v("MaterialsGained", MaterialsGained);
    v("ItemsGained", ItemsGained);
    v("currentCheckpoint", currentCheckpoint);
    v("currentStage", currentStage);
    v("hpBeforeStage", hpBeforeStage);
    v("armorDefBeforeStage", armorDefBeforeStage);
    v("helmetDefBeforeStage", helmetDefBeforeStage);
    v("shieldDefBeforeStage", shieldDefBeforeStage);
    v("maxHpBeforeStage", maxHpBeforeStage);
    v("increaseGoldBeforeStage", increaseGoldBeforeStage);
    v("increaseGemBeforeStage", increaseGemBeforeStage);
    v("decreaseDmgBeforeStage", decreaseDmgBeforeStage);
    v("chanceFreeze", chanceFreeze);
    v("chanceLightning", chanceLightning);
    v("chanceFire", chanceFire);
    v("chanceBounce", chanceBounce);
    v("chanceDouble", chanceDouble);
    v("chanceMulti", chanceMulti);
    v("firerate", firerate);
    v("damage", damage);
    v("didRevive", didRevive);
    v("starHeadshotCount", starHeadshotCount);
    v("starRageCount", starRageCount);
    v("starResistantCount", starResistantCount);
    v("starAttackCount", starAttackCount);
    v("starGoldCount", starGoldCount);
  }
};
