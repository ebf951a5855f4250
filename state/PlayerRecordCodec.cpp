#include "state/PlayerRecordCodec.h"

#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/enums/Category.h"
#include "data/enums/DailyQuestEnums.h"
#include "data/enums/Rarity.h"
#include "data/enums/SkillType.h"
#include "data/enums/UserPropertyType.h"
#include "platform/io/JsonRecord.h"
#include "platform/io/JsonRecordDetail.h"

namespace {

const nlohmann::json* FindKey(const nlohmann::json& object, std::string_view key) {
  const auto exact = object.find(std::string(key));
  if (exact != object.end()) return &*exact;
  auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
  for (auto it = object.begin(); it != object.end(); ++it) {
    const std::string& name = it.key();
    if (name.size() != key.size()) continue;
    bool same = true;
    for (size_t i = 0; i < name.size() && same; ++i) same = lower(name[i]) == lower(key[i]);
    if (same) return &it.value();
  }
  return nullptr;
}

// How many values each enumeration of the record has. A stored number outside them names
// nothing (it would index past the tables that the enumeration picks from).
template <class E>
constexpr int EnumCount() {
  if constexpr (std::is_same_v<E, Rarity>) return kRarityCount;
  else if constexpr (std::is_same_v<E, Category>) return kCategoryCount;
  else if constexpr (std::is_same_v<E, SkillType>) return kSkillTypeCount;
  else if constexpr (std::is_same_v<E, UserPropertyType>) return kUserPropertyTypeCount;
  else if constexpr (std::is_same_v<E, DailyQuestState>) return kDailyQuestStateCount;
  else if constexpr (std::is_same_v<E, DailyQuestTargetAction>) return kDailyQuestTargetActionCount;
  else if constexpr (std::is_same_v<E, DailyQuestCondition>) return kDailyQuestConditionCount;
  else if constexpr (std::is_same_v<E, DailyQuestType>) return kDailyQuestTypeCount;
  else if constexpr (std::is_same_v<E, DailyQuestPriceType>) return kDailyQuestPriceTypeCount;
  else static_assert(json_record_detail::AlwaysFalse<E>, "give the record's new enumeration its count here");
}

template <class E>
bool NamesAValue(E value) {
  const auto raw = static_cast<std::underlying_type_t<E>>(value);
  return raw >= 0 && raw < EnumCount<E>();
}

// Reads a saved value as far as it goes: a record field by field and a list entry by entry,
// so one damaged value costs only itself (a bad entry counts as an empty one) and the rest of
// the player's progress loads and is saved again as it was.
template <class U>
void ReadForgiving(const nlohmann::json& value, U& field, const std::string& path, std::vector<std::string>& problems);

template <class U>
constexpr bool IsRecordList() {
  if constexpr (json_record_detail::IsVector<U>::value) return json_record_detail::HasFields<typename U::value_type>;
  else return false;
}

template <class U>
constexpr bool IsOptionalRecord() {
  if constexpr (json_record_detail::IsOptional<U>::value) return json_record_detail::HasFields<typename U::value_type>;
  else return false;
}

template <class U>
constexpr bool IsScalarList() {
  using namespace json_record_detail;
  if constexpr (IsVector<U>::value || IsStdArray<U>::value) return IsScalar<typename U::value_type>;
  else return false;
}

struct ForgivingFields {
  const nlohmann::json& object;
  std::string prefix;
  std::vector<std::string>& problems;

  template <class U>
  void operator()(const char* key, U& field) {
    const nlohmann::json* value = FindKey(object, key);
    if (value == nullptr || value->is_null()) return;
    ReadForgiving(*value, field, prefix + key, problems);
  }
};

template <class U>
void ReadForgiving(const nlohmann::json& value, U& field, const std::string& path, std::vector<std::string>& problems) {
  using namespace json_record_detail;
  if constexpr (IsRecordList<U>()) {
    if (!value.is_array()) {
      problems.push_back(path + ": expected a list");
      return;
    }
    U entries(value.size());
    for (size_t i = 0; i < value.size(); ++i) {
      if (value[i].is_null()) continue;
      ReadForgiving(value[i], entries[i], path + "[" + std::to_string(i) + "]", problems);
    }
    field = std::move(entries);
  } else if constexpr (IsScalarList<U>()) {
    if (!value.is_array()) {
      problems.push_back(path + ": expected a list");
      return;
    }
    U entries{};
    if constexpr (IsVector<U>::value) entries.resize(value.size());
    for (size_t i = 0; i < value.size() && i < entries.size(); ++i) {
      typename U::value_type entry{};
      std::string error;
      if (!value[i].is_null() && !JsonRecord::Read(value[i], entry, &error, JsonReadOptions{true})) {
        problems.push_back(path + "[" + std::to_string(i) + "]: " + error);
        entry = typename U::value_type{};
      }
      entries[i] = entry;
    }
    field = std::move(entries);
  } else if constexpr (HasFields<U>) {
    if (!value.is_object()) {
      problems.push_back(path + ": expected an object");
      return;
    }
    ForgivingFields reader{value, path + ".", problems};
    field.Fields(reader);
  } else if constexpr (IsOptionalRecord<U>()) {
    typename U::value_type inner = field ? *field : typename U::value_type{};
    ReadForgiving(value, inner, path, problems);
    field = std::move(inner);
  } else {
    std::string error;
    if constexpr (std::is_enum_v<U>) {
      U read = field;
      if (JsonRecord::Read(value, read, &error, JsonReadOptions{true})) {
        if (NamesAValue(read)) {
          field = read;
        } else {
          problems.push_back(path + ": " + std::to_string(static_cast<std::underlying_type_t<U>>(read)) +
                             " names no value; the default is used");
        }
        return;
      }
    } else if (JsonRecord::Read(value, field, &error, JsonReadOptions{true})) {
      return;
    }
    // The reader names the place from the value it was given: put the field in front.
    constexpr std::string_view kRoot = "(root)";
    if (error.starts_with(kRoot)) error.erase(0, kRoot.size());
    else if (!error.starts_with("[")) error.insert(0, ".");
    problems.push_back(path + error);
  }
}

// The record nests a few levels deep. A stored text nested far deeper is damaged, and its deep
// values would be copied and written back by recursion (an item kept as saved), which a text
// thousands of levels deep runs out of stack with. They are dropped, read as not saved,
// before anything reads them; the walk itself uses no recursion.
constexpr size_t kMaxNesting = 64;

bool DropTooDeep(nlohmann::json& root) {
  bool dropped = false;
  std::vector<std::pair<nlohmann::json*, size_t>> pending{{&root, 1}};
  while (!pending.empty()) {
    const auto [value, depth] = pending.back();
    pending.pop_back();
    for (nlohmann::json& child : *value) {
      if (!child.is_structured()) continue;
      if (depth < kMaxNesting) {
        pending.emplace_back(&child, depth + 1);
      } else {
        child = nullptr;
        dropped = true;
      }
    }
  }
  return dropped;
}

// The saved objects of one list of the record, or nothing.
const nlohmann::json* ListOf(const nlohmann::json& parent, std::string_view key) {
  if (!parent.is_object()) return nullptr;
  const nlohmann::json* list = FindKey(parent, key);
  return list != nullptr && list->is_array() ? list : nullptr;
}

// Items whose definition is gone keep the computed values they were saved with; an item
// saved without its skill takes the definition's, as its constructor would.
void RestoreItems(std::vector<ItemInventory>& items, const nlohmann::json* saved) {
  if (saved == nullptr) return;
  for (size_t i = 0; i < items.size() && i < saved->size(); ++i) {
    const nlohmann::json& object = (*saved)[i];
    if (!object.is_object()) continue;
    ItemInventory& item = items[i];
    const ItemInventoryBase* def = item.Data();
    if (def == nullptr) item.KeepSavedValues(nlohmann::ordered_json(object));
    // A skill that is missing or names none counts as not saved.
    const nlohmann::json* skill = FindKey(object, "SkillType");
    const bool saved = skill != nullptr && skill->is_number_integer() && skill->get<int64_t>() >= 0 &&
                       skill->get<int64_t>() < EnumCount<SkillType>();
    if (!saved) item.SkillType = ItemInventory::SkillOfDefinition(def);
  }
}

}  // namespace

PlayerRecordCodec::ReadResult PlayerRecordCodec::Read(std::string_view text) {
  ReadResult result;
  nlohmann::json json = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
  if (json.is_discarded()) {
    result.problems.push_back("the text is not JSON");
    return result;
  }
  if (!json.is_object()) {
    result.problems.push_back("the text is not a JSON object");
    return result;
  }
  result.parsed = true;
  if (DropTooDeep(json))
    result.problems.push_back("values nested deeper than " + std::to_string(kMaxNesting) + " levels: dropped");
  ForgivingFields reader{json, "", result.problems};
  result.record.Fields(reader);

  RestoreItems(result.record.Inventory, ListOf(json, "Inventory"));
  if (const nlohmann::json* ingame = FindKey(json, "IngameData"))
    RestoreItems(result.record.IngameData.ItemsGained, ListOf(*ingame, "ItemsGained"));

  const nlohmann::json* quests = ListOf(json, "DailyQuests");
  result.questQty.assign(result.record.DailyQuests.size(), std::nullopt);
  for (size_t i = 0; quests != nullptr && i < result.questQty.size() && i < quests->size(); ++i) {
    const nlohmann::json& object = (*quests)[i];
    if (!object.is_object()) continue;
    const nlohmann::json* qty = FindKey(object, "Qty");
    if (qty != nullptr && qty->is_number_integer()) {
      const auto value = qty->get<int64_t>();
      if (std::in_range<int>(value)) result.questQty[i] = static_cast<int>(value);
    }
  }
  return result;
}

std::string PlayerRecordCodec::Write(const PlayerData& record) { return JsonRecord::Write(record); }
