#pragma once
// The kind of an enemy soldier, set on each soldier template. The value names are part of
// the soldiers' shot sprite names, so they keep their spelling.
#include <string_view>

enum class EnemyType : int {
  spear = 0,
  cross = 1,
  bow = 2,
  sword = 3,
  bomb = 4,
  lance = 5,
  minion = 6,
  skeleton = 7,
  flower = 8,
  mage = 9,
  ninja = 10,
  w = 11,
};

inline constexpr int kEnemyTypeCount = 12;

inline constexpr std::string_view EnemyTypeName(EnemyType type) {
  switch (type) {
    case EnemyType::spear: return "spear";
    case EnemyType::cross: return "cross";
    case EnemyType::bow: return "bow";
    case EnemyType::sword: return "sword";
    case EnemyType::bomb: return "bomb";
    case EnemyType::lance: return "lance";
    case EnemyType::minion: return "minion";
    case EnemyType::skeleton: return "skeleton";
    case EnemyType::flower: return "flower";
    case EnemyType::mage: return "mage";
    case EnemyType::ninja: return "ninja";
    case EnemyType::w: return "w";
  }
  return "sword";
}
