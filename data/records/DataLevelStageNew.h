#pragma once
// One stage of a checkpoint: its waves and the drop rules of its last wave. A rule the text
// leaves out is absent (null), not an empty rule.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/records/DataLevelWaveNew.h"
#include "data/records/ItemDropData.h"
#include "data/records/PieceDropData.h"
#include "data/records/SkilldropData.h"

struct DataLevelStageNew {
  std::string id;
  std::vector<DataLevelWaveNew> wave;
  std::optional<std::vector<ItemDropData>> drop;
  std::shared_ptr<PieceDropData> piece;
  std::shared_ptr<SkilldropData> skill;

  template <class V>
  void Fields(V& v) {
    v("id", id);
    v("wave", wave);
    v("drop", drop);
    v("piece", piece);
    v("skill", skill);
  }
};
