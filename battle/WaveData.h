#pragma once
// One stage of the running battle: the dataset's stage id, its drop rules, and its waves as
// lists of entries (each list shuffled once when the checkpoint was built).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/enemies/EnemyData.h"
#include "data/records/ItemDropData.h"
#include "data/records/PieceDropData.h"
#include "data/records/SkilldropData.h"

struct WaveData {
  std::string id;
  std::optional<std::vector<ItemDropData>> drop;
  std::shared_ptr<PieceDropData> piece;
  std::shared_ptr<SkilldropData> skill;
  std::vector<std::vector<EnemyData>> ListMonster;
};
