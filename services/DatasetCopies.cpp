/*
 * Keeps one text per dataset in Preferences and lets DatasetSelection decide which text each
 * dataset uses. Prepare fills the store from the built-in texts; UseStoredCopies and
 * UseFetchedTexts then offer their texts to the selection, log a failed result, write to the store
 * and return the result. Both index their arrays by DatasetId, so the ids must stay within 0 to
 * kDatasetCount - 1.
 */
#include "services/DatasetCopies.h"

#include <array>

#include "data/Constants.h"
#include "data/DatasetCatalog.h"
#include "platform/io/Preferences.h"
#include "platform/sys/Log.h"
#include "services/FetchedDatasetTexts.h"

namespace {
// The order in which the fetched texts are applied and stored: the level table last.
constexpr std::array<DatasetId, kDatasetCount> kFetchedOrder{
    DatasetId::Enemy,          DatasetId::Equip,       DatasetId::Boss,       DatasetId::GachaMul,
    DatasetId::DailyQuest,     DatasetId::DailyReward, DatasetId::SMMul,      DatasetId::EquipMul,
    DatasetId::MiniBoss,       DatasetId::ManaSkillPrice, DatasetId::OtherConfig, DatasetId::ChestPrice,
    DatasetId::UserClassMul,   DatasetId::SkillsMul,   DatasetId::Level,
};

// A failed result is only logged; the callers carry on with it and return it.
void Report(const DatasetSelectionResult& result) {
  if (!result.ok) Log::Error("The built-in dataset texts fail their own checks: " + result.error);
}
}  // namespace

bool DatasetCopies::Prepare(const std::string& appVersion) {
  // Any difference counts, so going back to an older version refreshes the copies too.
  const bool refresh =
      !Preferences::HasKey(Constants::PP_LOCAL_VERSION) || Preferences::GetString(Constants::PP_LOCAL_VERSION) != appVersion;
  if (refresh) {
    for (DatasetId id : DatasetCatalog::CopyRefreshOrder()) {
      const DatasetInfo& info = DatasetCatalog::Get(id);
      Preferences::SetString(info.copyKey, info.builtIn);
    }
    // After the copies, so a version on disk always vouches for copies of that version.
    Preferences::SetString(Constants::PP_LOCAL_VERSION, appVersion);
    Log::Info("Dataset copies refreshed from the built-in texts for version " + appVersion);
  }
  // After a refresh there is nothing left to fill; this loop is for a store whose version matches
  // but which lost single copies.
  for (DatasetId id : DatasetCatalog::CopyRefreshOrder()) {
    const DatasetInfo& info = DatasetCatalog::Get(id);
    if (Preferences::HasKey(info.copyKey)) continue;
    Preferences::SetString(info.copyKey, info.builtIn);
    Log::Info(Log::Line("Dataset copy ", info.copyKey, " was missing; the built-in text is stored"));
  }
  Preferences::Save();
  return refresh;
}

std::map<std::string, std::string> DatasetCopies::RemoteDefaults() {
  std::map<std::string, std::string> defaults;
  for (const DatasetInfo& info : DatasetCatalog::All()) defaults.emplace(info.remoteKey, std::string(info.builtIn));
  return defaults;
}

DatasetSelectionResult DatasetCopies::UseStoredCopies() {
  // Held here so the views below stay valid through the selection.
  std::array<std::string, kDatasetCount> stored;
  DatasetSelection::Texts offered;
  for (const DatasetInfo& info : DatasetCatalog::All()) {
    const size_t i = static_cast<size_t>(info.id);
    if (!Preferences::HasKey(info.copyKey)) continue;  // nothing offered: the built-in text
    stored[i] = Preferences::GetString(info.copyKey);
    offered[i] = stored[i];
  }
  DatasetSelectionResult result = DatasetSelection::Select(offered);
  Report(result);
  bool wrote = false;
  for (const DatasetInfo& info : DatasetCatalog::All()) {
    // What remains are the datasets whose stored copy was missing or turned down.
    if (result.UsesOffered(info.id)) continue;
    const size_t i = static_cast<size_t>(info.id);
    // The first test guards the dereference: a missing copy was never offered and must go on to be
    // written.
    if (offered[i] && *offered[i] == info.builtIn) continue;  // already the built-in text
    Log::Warning(Log::Line("Dataset copy ", info.copyKey, offered[i] ? " is unusable" : " is missing",
                           "; the built-in text replaces it"));
    Preferences::SetString(info.copyKey, info.builtIn);
    wrote = true;
  }
  if (wrote) Preferences::Save();
  return result;
}

DatasetSelectionResult DatasetCopies::UseFetchedTexts(FetchedDatasetTexts& texts) {
  DatasetSelection::Texts offered;
  // Every dataset is offered here, even with an empty text, while UseStoredCopies leaves missing
  // ones out. The block must not change during this call, as its texts are read again when they
  // are stored.
  for (const DatasetInfo& info : DatasetCatalog::All()) offered[static_cast<size_t>(info.id)] = texts.Text(info.id);
  DatasetSelectionResult result = DatasetSelection::Select(offered);
  Report(result);
  for (DatasetId id : kFetchedOrder) {
    const DatasetInfo& info = DatasetCatalog::Get(id);
    if (result.UsesOffered(id)) {
      Preferences::SetString(info.copyKey, texts.Text(id));
    } else {
      Log::Warning(Log::Line("Fetched ", info.remoteKey, " is not used; the built-in text stands in until the next start"));
    }
  }
  // One save covers the whole batch, after the level table has been set.
  Preferences::Save();
  return result;
}
