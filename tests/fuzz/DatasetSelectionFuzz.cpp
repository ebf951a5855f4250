// The choice of texts the loading scene makes: whatever is offered, the game ends up with
// fifteen datasets that keep their own rules and agree with each other, and every refusal
// is named. Input: segments split at NUL bytes, each a dataset-picking byte (as in
// DatasetFuzz.cpp) and the text offered for that dataset; datasets not named take the
// built-in text. The chosen data then goes through the data layer's own readers.
#include <cstdint>
#include <string>
#include <string_view>

#include "data/DatasetCatalog.h"
#include "data/DatasetCrossCheck.h"
#include "data/DatasetSelection.h"
#include "data/DatasetValidator.h"
#include "data/EconomyFormulas.h"
#include "data/EnemyLevelStats.h"
#include "data/LevelQueries.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

DatasetSelection::Texts Offered(std::string_view input) {
  DatasetSelection::Texts offered;
  while (!input.empty()) {
    const size_t end = input.find('\0');
    const std::string_view segment = input.substr(0, end);
    if (!segment.empty()) offered[static_cast<unsigned char>(segment[0]) % kDatasetCount] = segment.substr(1);
    if (end == std::string_view::npos) break;
    input.remove_prefix(end + 1);
  }
  return offered;
}

// What the spawner and the screens read of the chosen data at start-up.
void ReadLikeTheGame(const Datasets& d) {
  const int checkpoints = static_cast<int>(d.DataLevelNew.size());
  int stages = 0;
  for (int c = 1; c <= checkpoints; ++c) {
    if (LevelQueries::GetStartStage(d.DataLevelNew, c) != stages) fuzz::Fail("start stages do not add up");
    stages += LevelQueries::GetTotalStageInCheckpoint(d.DataLevelNew, c);
  }
  if (LevelQueries::TotalStage(d.DataLevelNew) != stages) fuzz::Fail("the stage total does not add up");
  for (const DataLevelNew& checkpoint : d.DataLevelNew) {
    for (const DataLevelStageNew& stage : checkpoint.stage) {
      for (const DataLevelWaveNew& wave : stage.wave) {
        for (const DataLevelWaveEnemyNew& group : wave.enemies) {
          if (const EnemyBase* soldier = d.DataEnemy2.FindBase(group.id)) {
            EnemyLevelStats::At(*soldier, group.level, false);
            EnemyLevelStats::At(*soldier, group.level, true);
          }
        }
      }
    }
  }
  if (d.DataItemInventory.ItemInventories) {
    for (const ItemInventoryBase& definition : *d.DataItemInventory.ItemInventories) {
      for (int level : {0, 1, 2, 50, 1000}) EconomyFormulas::UpgradeCost(definition, level);
    }
  }
  for (int type = 0; type < kManaSkillTypeCount; ++type) {
    const ManaSkillPriceItem* rule = d.ManaSkillPrice.ForType(static_cast<ManaSkillType>(type));
    if (rule == nullptr) fuzz::Fail("a chosen mana skill price misses a skill");
    for (int checkpoint = 1; checkpoint <= checkpoints + 1; ++checkpoint)
      EconomyFormulas::ManaSkillRealPrice(*rule, checkpoint);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietWorld();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const DatasetSelection::Texts offered = Offered(fuzz::Text(data, size));
  const DatasetSelectionResult result = DatasetSelection::Select(offered);
  if (!result.ok) fuzz::Fail("the built-in texts were refused: " + result.error);
  for (const DatasetInfo& info : DatasetCatalog::All()) {
    const std::string name(info.remoteKey);
    const DatasetChoice& choice = result.Choice(info.id);
    if (!offered[static_cast<size_t>(info.id)] && choice.source == DatasetSource::Offered)
      fuzz::Fail(name + " uses an offered text that nobody offered");
    if (choice.source == DatasetSource::BuiltIn && offered[static_cast<size_t>(info.id)] && choice.rejection.empty())
      fuzz::Fail(name + " fell back without a reason");
    if (const auto broken = DatasetValidator::Check(info.id, result.datasets))
      fuzz::Fail(name + " was chosen but breaks: " + *broken);
  }
  if (const auto failure = DatasetCrossCheck::Check(result.datasets))
    fuzz::Fail("the chosen datasets disagree: " + failure->message);
  ReadLikeTheGame(result.datasets);
  return 0;
}
