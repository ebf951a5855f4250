/*
 * Turns one dataset text into a typed record, runs that dataset's own rule on it and stores it in
 * the matching field when both succeed. A switch pairs each id with its field and its rule, and
 * one shared template does the work, so every dataset is accepted or refused in the same way.
 * Nothing is kept between calls.
 */
#include "data/DatasetParser.h"

#include <optional>
#include <utility>

#include "data/DatasetCatalog.h"
#include "data/DatasetValidator.h"
#include "platform/io/JsonRecord.h"

namespace {

template <class Record, class Check>
bool ParseOne(DatasetId id, std::string_view text, Record& field, std::string* error, Check check) {
  // The parse fills a local record, so a text that fails halfway cannot leave the field half
  // overwritten.
  Record parsed{};
  std::string why;
  if (!JsonRecord::Parse(text, parsed, &why)) {
    if (error != nullptr) *error = std::string(DatasetCatalog::Name(id)) + ": " + why;
    return false;
  }
  // The rule returns a description of what is broken, so a value here means failure and nullopt
  // means the record passes.
  if (std::optional<std::string> broken = check(parsed)) {
    if (error != nullptr) *error = std::string(DatasetCatalog::Name(id)) + ": " + *broken;
    return false;
  }
  field = std::move(parsed);
  return true;
}

// Serves as the rule for datasets that need no check beyond the parse, so every case can hand
// ParseOne a callable of the same shape.
template <class Record>
std::optional<std::string> NoRule(const Record&) {
  return std::nullopt;
}

}  // namespace

bool DatasetParser::ParseInto(DatasetId id, std::string_view text, Datasets& d, std::string* error) {
  using V = DatasetValidator;
  switch (id) {
    case DatasetId::Level: return ParseOne(id, text, d.DataLevelNew, error, V::CheckLevels);
    case DatasetId::Enemy: return ParseOne(id, text, d.DataEnemy2, error, NoRule<DataEnemy2>);
    case DatasetId::Equip: return ParseOne(id, text, d.DataItemInventory, error, V::CheckEquipment);
    case DatasetId::Boss: return ParseOne(id, text, d.BossData, error, NoRule<DataBosses>);
    case DatasetId::GachaMul: return ParseOne(id, text, d.GachaMul, error, NoRule<GachaMul>);
    case DatasetId::DailyQuest: return ParseOne(id, text, d.DataDailyQuest, error, V::CheckDailyQuests);
    case DatasetId::DailyReward: return ParseOne(id, text, d.DataDailyReward, error, V::CheckDailyReward);
    case DatasetId::SMMul: return ParseOne(id, text, d.SMMul, error, NoRule<SMMul>);
    case DatasetId::EquipMul: return ParseOne(id, text, d.EquipMul, error, V::CheckEquipMul);
    case DatasetId::MiniBoss: return ParseOne(id, text, d.DataMiniBoss, error, NoRule<DataMiniBoss>);
    case DatasetId::ManaSkillPrice: return ParseOne(id, text, d.ManaSkillPrice, error, V::CheckManaSkillPrice);
    case DatasetId::OtherConfig: return ParseOne(id, text, d.OtherConfig, error, V::CheckOtherConfig);
    case DatasetId::ChestPrice: return ParseOne(id, text, d.ChestPrice, error, NoRule<ChestPrice>);
    case DatasetId::UserClassMul:
      return ParseOne(id, text, d.UserClassificationMultiplier, error, NoRule<UserClassificationMultiplier>);
    case DatasetId::SkillsMul: return ParseOne(id, text, d.SkillsMultiplier, error, V::CheckSkillsMultiplier);
  }
  // Reached only by an id that is no enumerator, such as an out-of-range number cast to DatasetId.
  if (error != nullptr) *error = "unknown dataset";
  return false;
}
