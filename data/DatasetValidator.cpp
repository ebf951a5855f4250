/*
 * Holds each parsed dataset to the rules its readers rely on: minimum list lengths, enum values in
 * range and required parts being present. Each check stops at the first broken rule and returns a
 * message about it, or nullopt when the record passes. The checks read only the record they are
 * given and keep no state, so DatasetParser can run them on a record it has not stored yet.
 */
#include "data/DatasetValidator.h"

#include <array>
#include <string_view>

namespace {

// Takes the checkpoint 0-based and prints it 1-based, while stage and wave arrive already 1-based
// so that 0 can mean "leave it out". Where(2, 1, 4) gives "checkpoint 3, stage 1, wave 4".
std::string Where(size_t checkpoint, size_t stage = 0, size_t wave = 0) {
  std::string text = "checkpoint " + std::to_string(checkpoint + 1);
  if (stage > 0) text += ", stage " + std::to_string(stage);
  if (wave > 0) text += ", wave " + std::to_string(wave);
  return text;
}

// An enum with an int base can hold a number that has no enumerator. The enums checked here run
// from 0 without gaps, so a count of 4 makes 0 to 3 valid and refuses -1 and 4.
template <class E>
bool InRange(E value, int count) {
  const int raw = static_cast<int>(value);
  return raw >= 0 && raw < count;
}

// Matches "mb" anywhere in the id, so "mb4" and "xmb1" both count as miniboss ids and are then
// refused by the exact comparison in CheckLevels.
bool IsMinibossId(std::string_view id) { return id.find("mb") != std::string_view::npos; }

}  // namespace

// Pairs the same ids with the same checks as DatasetParser::ParseInto, so a dataset that gains or
// loses a rule needs its case changed in both places.
std::optional<std::string> DatasetValidator::Check(DatasetId id, const Datasets& d) {
  switch (id) {
    case DatasetId::Level: return CheckLevels(d.DataLevelNew);
    case DatasetId::Equip: return CheckEquipment(d.DataItemInventory);
    case DatasetId::EquipMul: return CheckEquipMul(d.EquipMul);
    case DatasetId::DailyQuest: return CheckDailyQuests(d.DataDailyQuest);
    case DatasetId::DailyReward: return CheckDailyReward(d.DataDailyReward);
    case DatasetId::ManaSkillPrice: return CheckManaSkillPrice(d.ManaSkillPrice);
    case DatasetId::OtherConfig: return CheckOtherConfig(d.OtherConfig);
    case DatasetId::SkillsMul: return CheckSkillsMultiplier(d.SkillsMultiplier);
    // Their readers cope with every value the parse lets through; the level-facing tables
    // are checked against the level text separately.
    case DatasetId::Enemy:
    case DatasetId::Boss:
    case DatasetId::GachaMul:
    case DatasetId::SMMul:
    case DatasetId::MiniBoss:
    case DatasetId::ChestPrice:
    case DatasetId::UserClassMul: return std::nullopt;
  }
  return std::nullopt;
}

// Walks checkpoints, stages, waves and enemy groups in order, so the message points at the
// earliest fault in the text. Checkpoints beyond the required minimum are accepted but must keep
// the same rules.
std::optional<std::string> DatasetValidator::CheckLevels(const std::vector<DataLevelNew>& levels) {
  if (levels.size() < static_cast<size_t>(kMinCheckpoints)) {
    return "holds " + std::to_string(levels.size()) + " checkpoints, needs at least " + std::to_string(kMinCheckpoints);
  }
  for (size_t c = 0; c < levels.size(); ++c) {
    const DataLevelNew& checkpoint = levels[c];
    if (checkpoint.star.qty.size() != static_cast<size_t>(kStarThresholds)) {
      return Where(c) + ": the star condition needs three thresholds, has " + std::to_string(checkpoint.star.qty.size());
    }
    if (!InRange(checkpoint.star.type, kStarConditionTypeCount)) {
      return Where(c) + ": star condition type " + std::to_string(static_cast<int>(checkpoint.star.type)) +
             " is unknown";
    }
    if (checkpoint.stage.empty()) return Where(c) + " has no stage";
    for (size_t s = 0; s < checkpoint.stage.size(); ++s) {
      const DataLevelStageNew& stage = checkpoint.stage[s];
      if (stage.wave.empty()) return Where(c, s + 1) + " has no wave";
      // A stage may come without a mana skill; the type is checked only when there is one.
      if (stage.skill && !InRange(stage.skill->type, kManaSkillTypeCount)) {
        return Where(c, s + 1) + ": mana skill type " + std::to_string(static_cast<int>(stage.skill->type)) +
               " is unknown";
      }
      for (size_t w = 0; w < stage.wave.size(); ++w) {
        const DataLevelWaveNew& wave = stage.wave[w];
        if (wave.time.empty()) return Where(c, s + 1, w + 1) + " has no delay choice";
        // A group of 0 is allowed as long as another group of the wave brings an enemy: sizes 0
        // and 3 pass, 0 and 0 fail, and so does a wave without groups.
        int64_t enemies = 0;
        for (const DataLevelWaveEnemyNew& group : wave.enemies) {
          if (group.quan < 0 || group.quan > kMaxGroupSize) {
            return Where(c, s + 1, w + 1) + ": a group of \"" + group.id + "\" holds " + std::to_string(group.quan) +
                   " enemies (0 to " + std::to_string(kMaxGroupSize) + " allowed)";
          }
          // Miniboss ids can be settled here because the valid ones are fixed. Whether other ids
          // exist depends on another table, which this check does not see.
          if (IsMinibossId(group.id) && group.id != "mb1" && group.id != "mb2" && group.id != "mb3") {
            return Where(c, s + 1, w + 1) + " names \"" + group.id + "\", a miniboss that does not exist";
          }
          enemies += group.quan;
        }
        if (enemies < 1) return Where(c, s + 1, w + 1) + " has no enemy";
      }
    }
  }
  return std::nullopt;
}

std::optional<std::string> DatasetValidator::CheckEquipment(const DataItemInventory& catalogue) {
  if (!catalogue.ItemInventories) return "the equipment list \"ItemInventories\" is missing";
  const auto& list = *catalogue.ItemInventories;
  for (size_t i = 0; i < list.size(); ++i) {
    // Category also indexes the equipped slots and the piece counts, so a value out of range would
    // reach outside them.
    if (!InRange(list[i].Category, kCategoryCount)) {
      return "definition \"" + list[i].ID + "\" has the unknown category " +
             std::to_string(static_cast<int>(list[i].Category));
    }
    if (!InRange(list[i].Rarity, kRarityCount)) {
      return "definition \"" + list[i].ID + "\" has the unknown rarity " +
             std::to_string(static_cast<int>(list[i].Rarity));
    }
  }
  // The hero borrows these when a refill finds an empty slot.
  for (const char* id : {"eq1", "eq8", "eq15"}) {
    if (catalogue.FindBase(id) == nullptr) return std::string("the base piece \"") + id + "\" is missing";
  }
  return std::nullopt;
}

// Each array holds one entry per rarity, so a shorter one would leave the highest rarities without
// a multiplier. Longer arrays pass.
std::optional<std::string> DatasetValidator::CheckEquipMul(const EquipMul& mul) {
  const std::array<std::pair<const char*, const std::vector<int>*>, 3> arrays{
      {{"DmgMul", &mul.DmgMul}, {"DefMul", &mul.DefMul}, {"UpgradeMul", &mul.UpgradeMul}}};
  for (const auto& [name, values] : arrays) {
    if (values->size() < static_cast<size_t>(kRarityCount)) {
      return std::string(name) + " needs five entries (one per rarity), has " + std::to_string(values->size());
    }
  }
  return std::nullopt;
}

// Stops at the first quest with an enum value out of range, then asks for enough quests in each
// pool. NotUsed quests must hold valid values too, but count towards no pool.
std::optional<std::string> DatasetValidator::CheckDailyQuests(const DataDailyQuest& catalogue) {
  int permanent = 0;
  int random = 0;
  int process = 0;
  for (const DailyQuest& quest : catalogue.DailyQuestBase) {
    if (!InRange(quest.A, kDailyQuestTargetActionCount) || !InRange(quest.C, kDailyQuestConditionCount) ||
        !InRange(quest.T, kDailyQuestTypeCount) || !InRange(quest.PT, kDailyQuestPriceTypeCount)) {
      return "quest \"" + quest.I + "\" has an unknown action, condition, type or reward kind";
    }
    // The day's draw repeats until it finds quests whose condition holds, so count only the
    // ones that hold for every player; otherwise a draw could never end.
    const bool alwaysHolds = quest.C == DailyQuestCondition::None || quest.C == DailyQuestCondition::Always;
    if (quest.T == DailyQuestType::Permanent && quest.C != DailyQuestCondition::Always) ++permanent;
    // Five Random quests with condition None pass. Four of them plus one with condition Checkpoint
    // count as 4 and fail, since a player may not meet that condition.
    if (quest.T == DailyQuestType::Random && alwaysHolds) ++random;
    if (quest.T == DailyQuestType::Process && alwaysHolds) ++process;
  }
  if (permanent < 1) return std::string("needs a Permanent quest that is not Always");
  if (random < 5) return "needs five Random quests open to every player, has " + std::to_string(random);
  if (process < 1) return std::string("needs a Process quest open to every player");
  return std::nullopt;
}

std::optional<std::string> DatasetValidator::CheckDailyReward(const DataDailyReward& reward) {
  if (reward.DailyRewardBase.size() < static_cast<size_t>(kDailyRewardDays)) {
    return "needs thirty days, has " + std::to_string(reward.DailyRewardBase.size());
  }
  // Days past the thirtieth are not required, but their reward type is still checked.
  for (size_t i = 0; i < reward.DailyRewardBase.size(); ++i) {
    if (!InRange(reward.DailyRewardBase[i].Type, kDailyRewardTypeCount)) {
      return "day " + std::to_string(i + 1) + " has the unknown reward type " +
             std::to_string(static_cast<int>(reward.DailyRewardBase[i].Type));
    }
  }
  return std::nullopt;
}

// The keys serve only the message. If their order drifted from ManaSkillType, the check would
// still find a missing price but name the wrong skill.
std::optional<std::string> DatasetValidator::CheckManaSkillPrice(const ManaSkillPrice& price) {
  // Keys in ManaSkillType order.
  static constexpr std::array<const char*, kManaSkillTypeCount> kKeys{"freeze", "fire", "lightning",
                                                                       "bounce", "double_", "multi"};
  for (int i = 0; i < kManaSkillTypeCount; ++i) {
    if (price.ForType(static_cast<ManaSkillType>(i)) == nullptr) {
      std::string message = "\"";
      message += kKeys[static_cast<size_t>(i)];
      message += "\" is missing";
      return message;
    }
  }
  return std::nullopt;
}

// Tests presence only; the values inside the two parts are not looked at here.
std::optional<std::string> DatasetValidator::CheckOtherConfig(const OtherConfig& config) {
  if (!config.difConfig) return std::string("\"difConfig\" is missing");
  if (!config.adsConfig) return std::string("\"adsConfig\" is missing");
  return std::nullopt;
}

// Asks for freeze, fire and lightning alone, unlike CheckManaSkillPrice, which needs all six
// skills.
std::optional<std::string> DatasetValidator::CheckSkillsMultiplier(const SkillsMultiplier& mul) {
  if (!mul.freeze) return std::string("\"freeze\" is missing");
  if (!mul.fire) return std::string("\"fire\" is missing");
  if (!mul.lightning) return std::string("\"lightning\" is missing");
  return std::nullopt;
}
