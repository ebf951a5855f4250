/*
 * Builds the complete set of datasets in two passes over one shared result. The first parses each
 * dataset on its own, trying the offered text and then the built-in one; the second compares the
 * level text with the tables it names and swaps offered texts for built-in ones until they agree.
 * The choices record the source in use and why an offered text was refused.
 */
#include "data/DatasetSelection.h"

#include "data/DatasetCatalog.h"
#include "data/DatasetCrossCheck.h"
#include "data/DatasetParser.h"
#include "platform/sys/Log.h"

DatasetSelection::Texts DatasetSelection::CatalogBuiltIns() {
  Texts texts;
  for (const DatasetInfo& info : DatasetCatalog::All()) texts[static_cast<size_t>(info.id)] = info.builtIn;
  return texts;
}

DatasetSelectionResult DatasetSelection::Select(const Texts& offered) { return Select(offered, CatalogBuiltIns()); }

DatasetSelectionResult DatasetSelection::Select(const Texts& offered, const Texts& builtIn) {
  DatasetSelectionResult result;

  auto useBuiltIn = [&](DatasetId id) {
    const size_t i = static_cast<size_t>(id);
    // Set before the parse, so the dataset no longer counts as offered even if the built-in text
    // fails, and the rounds below cannot pick it again.
    result.choices[i].source = DatasetSource::BuiltIn;
    std::string error;
    if (!DatasetParser::ParseInto(id, builtIn[i].value_or(std::string_view{}), result.datasets, &error)) {
      Log::Error("Built-in dataset text fails: " + error);
      // Of several built-in texts that fail to parse, the first sets the error; the others are
      // just logged.
      if (result.ok) {
        result.ok = false;
        result.error = error;
      }
    }
  };

  for (const DatasetInfo& info : DatasetCatalog::All()) {
    const size_t i = static_cast<size_t>(info.id);
    if (offered[i]) {
      std::string error;
      if (DatasetParser::ParseInto(info.id, *offered[i], result.datasets, &error)) {
        result.choices[i].source = DatasetSource::Offered;
        continue;
      }
      result.choices[i].rejection = error;
      Log::Warning(error + "; using the built-in text");
    }
    useBuiltIn(info.id);
  }

  // Each round turns one offered text into its built-in one, so this ends.
  for (int round = 0; round <= kDatasetCount; ++round) {
    // The bound leaves room for fifteen swaps, one per dataset, and a last check of the outcome.
    const std::optional<CrossCheckFailure> failure = DatasetCrossCheck::Check(result.datasets);
    if (!failure) break;
    DatasetId fallback = DatasetId::Level;
    if (!result.UsesOffered(DatasetId::Level)) {
      fallback = failure->against;
      if (!result.UsesOffered(fallback)) {
        Log::Error("Built-in dataset texts disagree: " + failure->message);
        result.ok = false;
        result.error = failure->message;
        break;
      }
    }
    result.choices[static_cast<size_t>(fallback)].rejection = failure->message;
    Log::Warning(failure->message + "; using the built-in " + std::string(DatasetCatalog::Name(fallback)) + " text");
    useBuiltIn(fallback);
  }
  return result;
}
