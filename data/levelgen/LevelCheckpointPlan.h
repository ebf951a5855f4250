#pragma once
// What the built-in level text must hold for one checkpoint: stage and wave counts, star
// rule, drops, the enemy kinds with their level ranges, soldiers per stage and the delay
// choices. The generator builds from it and the checker holds the text against it.
#include <array>
#include <string>
#include <vector>

#include "data/enums/ManaSkillType.h"
#include "data/enums/StarConditionType.h"

struct LevelCheckpointPlan {
  struct Kind {
    std::string id;
    int minLevel = 1;
    int maxLevel = 1;
  };
  struct EquipDrop {
    int stage = 1;  // 1-based
    std::vector<std::string> ids;
  };
  struct SkillDrop {
    int stage = 1;  // 1-based
    ManaSkillType type = ManaSkillType::Bounce;
    float prob = 0.f;
  };

  int number = 1;
  int stages = 1;
  int waves = 2;
  StarConditionType star = StarConditionType::Headshot;
  std::array<int, 3> thresholds{};
  int piecesPerDrop = 0;
  std::vector<EquipDrop> equipDrops;
  std::vector<SkillDrop> skillDrops;
  std::vector<Kind> kinds;  // soldiers, and the miniboss or boss of the checkpoint
  std::vector<int> soldiersPerStage;
  std::vector<float> delays;

  static bool IsBossId(const std::string& id) { return id == "b1" || id.find("mb") != std::string::npos; }

  // The miniboss or boss that ends the checkpoint's last stage; empty when there is none.
  std::string BossId() const {
    for (const Kind& kind : kinds) {
      if (IsBossId(kind.id)) return kind.id;
    }
    return {};
  }

  std::vector<Kind> SoldierKinds() const {
    std::vector<Kind> soldiers;
    for (const Kind& kind : kinds) {
      if (!IsBossId(kind.id)) soldiers.push_back(kind);
    }
    return soldiers;
  }
};
