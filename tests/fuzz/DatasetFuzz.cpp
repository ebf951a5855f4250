// One dataset text through its parser and its own rules. The first byte picks the dataset
// (its value modulo the dataset count; the seeds use 60 + the dataset's place), the rest is
// the text. A text that is taken must keep the dataset's rules; one that is refused must
// say which dataset refused it and leave the holder as it was.
#include <cstdint>
#include <string>

#include "data/DatasetCatalog.h"
#include "data/DatasetParser.h"
#include "data/DatasetValidator.h"
#include "platform/io/JsonRecord.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

// The holder's state, written out, to see that a refusal left it alone.
std::string Snapshot(const Datasets& d) {
  return JsonRecord::Write(d.DataLevelNew) + JsonRecord::Write(d.DataEnemy2) + JsonRecord::Write(d.DataItemInventory) +
         JsonRecord::Write(d.BossData) + JsonRecord::Write(d.GachaMul) + JsonRecord::Write(d.DataDailyQuest) +
         JsonRecord::Write(d.DataDailyReward) + JsonRecord::Write(d.SMMul) + JsonRecord::Write(d.EquipMul) +
         JsonRecord::Write(d.DataMiniBoss) + JsonRecord::Write(d.ManaSkillPrice) + JsonRecord::Write(d.OtherConfig) +
         JsonRecord::Write(d.ChestPrice) + JsonRecord::Write(d.UserClassificationMultiplier) +
         JsonRecord::Write(d.SkillsMultiplier);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietWorld();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const auto id = static_cast<DatasetId>(data[0] % kDatasetCount);
  const std::string name(DatasetCatalog::Name(id));
  Datasets datasets;
  const std::string before = Snapshot(datasets);
  std::string error;
  if (DatasetParser::ParseInto(id, fuzz::Text(data + 1, size - 1), datasets, &error)) {
    if (const auto broken = DatasetValidator::Check(id, datasets)) fuzz::Fail(name + " took a text that breaks: " + *broken);
  } else {
    if (!error.starts_with(name + ": ")) fuzz::Fail(name + " refused a text without naming itself: " + error);
    if (Snapshot(datasets) != before) fuzz::Fail(name + " refused a text but changed the holder");
  }
  return 0;
}
