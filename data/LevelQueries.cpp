/*
 * Counts stages from the sizes of the checkpoints' stage lists, without looking inside a stage.
 */
#include "data/LevelQueries.h"

#include <string>

#include "platform/sys/Log.h"

int LevelQueries::GetStartStage(const std::vector<DataLevelNew>& levels, int checkpoint) {
  int total = 0;
  // Checkpoint 3 adds entries 0 and 1. Checkpoint 1 or lower gives 0, and a number past the end
  // gives the total of the whole list, with no warning.
  for (int i = 0; i + 1 < checkpoint && i < static_cast<int>(levels.size()); ++i) {
    total += static_cast<int>(levels[static_cast<size_t>(i)].stage.size());
  }
  return total;
}

int LevelQueries::TotalStage(const std::vector<DataLevelNew>& levels) {
  int total = 0;
  for (const DataLevelNew& checkpoint : levels) total += static_cast<int>(checkpoint.stage.size());
  return total;
}

int LevelQueries::GetTotalStageInCheckpoint(const std::vector<DataLevelNew>& levels, int checkpoint) {
  if (checkpoint < 1 || checkpoint > static_cast<int>(levels.size())) {
    Log::Warning("No checkpoint " + std::to_string(checkpoint) + " in the level data");
    return 0;
  }
  return static_cast<int>(levels[static_cast<size_t>(checkpoint - 1)].stage.size());
}
