#pragma once
// The built-in level text's summary, checkpoint by checkpoint, and the stages it holds word
// for word.
#include <optional>
#include <vector>

#include "data/levelgen/LevelCheckpointPlan.h"
#include "data/records/DataLevelStageNew.h"

class LevelTable {
 public:
  static constexpr int kCheckpoints = 20;
  static constexpr int kTotalStages = 85;
  static constexpr int kTotalWaves = 173;
  static constexpr int kMaxGroupsPerWave = 6;
  static constexpr int kMinGroupsPerWave = 2;
  static constexpr int kMaxGroupSize = 12;
  static constexpr float kMaxDelay = 4.f;
  static constexpr float kBossDelay = 1.f;
  // The one wave whose weights do not add up to 1: checkpoint 9, stage 3, wave 2.
  static constexpr int kOddWeightsCheckpoint = 9;
  static constexpr int kOddWeightsStage = 3;
  static constexpr int kOddWeightsWave = 2;
  static constexpr float kOddWeight = 0.4f;

  static const std::vector<LevelCheckpointPlan>& Checkpoints();
  // The stages given in full (checkpoint 1 stage 1, checkpoint 5 stage 5, checkpoint 20
  // stage 7), by 1-based numbers; nullopt for every other stage.
  static std::optional<DataLevelStageNew> FixedStage(int checkpoint, int stage);
};
