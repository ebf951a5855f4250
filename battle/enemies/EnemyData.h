#pragma once
// One entry of a wave: which enemy, at which level, after which delay, and the drops the
// battle driver marks on a stage's final wave.
#include <string>
#include <utility>
#include <vector>

#include "data/enums/ManaSkillType.h"
#include "equipment/ItemInventory.h"

struct EnemyData {
  int level = 0;
  std::string id;
  float time = 0.f;  // seconds from the moment the entry is scheduled
  bool spawned = false;
  bool dropMaterial = false;
  bool dropEquip = false;
  bool dropSkill = false;
  std::vector<ItemInventory> equipDropId;
  ManaSkillType skillType = ManaSkillType::Freeze;

  EnemyData() = default;
  EnemyData(std::string enemyId, int enemyLevel) : level(enemyLevel), id(std::move(enemyId)) {}
  EnemyData(std::string enemyId, int enemyLevel, float delay) : level(enemyLevel), id(std::move(enemyId)), time(delay) {}
};
