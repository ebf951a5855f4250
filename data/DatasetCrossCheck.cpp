/*
 * Walks every enemy group of the level dataset and looks up its id in the boss, miniboss or
 * soldier data, for the last two also checking that the level exists there. The walk stops at the
 * first mismatch and returns the dataset that lacks the entry together with a message saying where
 * the group stands. An empty result means that every reference resolved, which also holds for an
 * empty level list.
 */
#include "data/DatasetCrossCheck.h"

#include <string_view>

#include "data/DatasetCatalog.h"

namespace {

// Indices count from 0 but the message counts from 1: (0, 2, 4) reads "checkpoint 1, stage 3, wave
// 5".
std::string Where(size_t checkpoint, size_t stage, size_t wave) {
  return std::string(DatasetCatalog::Name(DatasetId::Level)) + ": checkpoint " + std::to_string(checkpoint + 1) +
         ", stage " + std::to_string(stage + 1) + ", wave " + std::to_string(wave + 1);
}

CrossCheckFailure Failure(DatasetId against, const std::string& where, const std::string& what) {
  return {against, where + " " + what + " (" + std::string(DatasetCatalog::Name(against)) + ")"};
}

}  // namespace

std::optional<CrossCheckFailure> DatasetCrossCheck::Check(const Datasets& d) {
  for (size_t c = 0; c < d.DataLevelNew.size(); ++c) {
    const auto& stages = d.DataLevelNew[c].stage;
    for (size_t s = 0; s < stages.size(); ++s) {
      const auto& waves = stages[s].wave;
      for (size_t w = 0; w < waves.size(); ++w) {
        for (const DataLevelWaveEnemyNew& group : waves[w].enemies) {
          const std::string quoted = "\"" + group.id + "\"";
          // The spawner's own split: "b1" is the boss, an id containing "mb" a miniboss,
          // anything else a soldier.
          if (group.id == "b1") {
            // Only the boss's presence is checked; group.level is not looked at here.
            if (d.BossData.FindBase(group.id) == nullptr) {
              return Failure(DatasetId::Boss, Where(c, s, w), "names the boss " + quoted + ", which is missing");
            }
          } else if (std::string_view(group.id).find("mb") != std::string_view::npos) {
            const MiniBossData* boss = d.DataMiniBoss.FindBase(group.id);
            if (boss == nullptr) {
              return Failure(DatasetId::MiniBoss, Where(c, s, w), "names the miniboss " + quoted + ", which is missing");
            }
            // A miniboss without a multiplier list counts as having no steps, so only level 1
            // passes.
            const size_t steps = boss->Multipliers ? boss->Multipliers->size() : 0;
            // Level 1 is the base and needs no step, so 4 steps allow levels 1 to 5. The first
            // test is what rejects level 0, which the second would let through.
            if (group.level < 1 || static_cast<size_t>(group.level) > steps + 1) {
              return Failure(DatasetId::MiniBoss, Where(c, s, w),
                             "names " + quoted + " at level " + std::to_string(group.level) + ", which has " +
                                 std::to_string(steps) + " level steps");
            }
          } else {
            // Ids of no known form also end up here, so a mistyped boss id such as "b2" is looked
            // up, and reported if missing, as a soldier.
            const EnemyBase* soldier = d.DataEnemy2.FindBase(group.id);
            if (soldier == nullptr) {
              return Failure(DatasetId::Enemy, Where(c, s, w), "names the soldier " + quoted + ", which is missing");
            }
            if (group.level < 1 || static_cast<size_t>(group.level) > soldier->Muls.size() + 1) {
              return Failure(DatasetId::Enemy, Where(c, s, w),
                             "names " + quoted + " at level " + std::to_string(group.level) + ", which has " +
                                 std::to_string(soldier->Muls.size()) + " level steps");
            }
          }
        }
      }
    }
  }
  return std::nullopt;
}
