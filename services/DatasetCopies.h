#pragma once
// The dataset copies in the preference store: refreshed from the built-in texts when the
// application's version changes, written where missing, and chosen from at start-up
// (stored copies or fetched texts) through DatasetSelection.
#include <map>
#include <string>

#include "data/DatasetSelection.h"

struct FetchedDatasetTexts;

class DatasetCopies {
 public:
  // Overwrites every copy with its built-in text when the stored version is missing or
  // differs (then stores the version), writes the built-in text where a copy is missing,
  // and saves once. Returns whether the copies were refreshed.
  static bool Prepare(const std::string& appVersion);

  // Remote key -> built-in text, the remote configuration's defaults.
  static std::map<std::string, std::string> RemoteDefaults();

  // Uses the stored copies. A copy that is missing, does not parse or breaks a rule gives
  // way to the built-in text, which is written over it, so a damaged store heals itself.
  static DatasetSelectionResult UseStoredCopies();

  // Uses the fetched texts. A text that passes is stored as its dataset's copy; one that
  // does not parse or breaks a rule gives way to the built-in text and leaves the copy alone.
  static DatasetSelectionResult UseFetchedTexts(FetchedDatasetTexts& texts);
};
