#pragma once
// Stage counts over the level dataset, by 1-based checkpoint number. A checkpoint outside
// the list counts as having no stage.
#include <vector>

#include "data/records/DataLevelNew.h"

class LevelQueries {
 public:
  // The stages of every checkpoint before `checkpoint`: the 0-based global index of its first stage.
  static int GetStartStage(const std::vector<DataLevelNew>& levels, int checkpoint);
  static int TotalStage(const std::vector<DataLevelNew>& levels);
  static int GetTotalStageInCheckpoint(const std::vector<DataLevelNew>& levels, int checkpoint);
};
