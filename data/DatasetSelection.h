#pragma once
// Decides which text of every dataset the game uses, given the texts the loading scene offers
// (fetched texts, or the stored copies). A text that does not parse or breaks a rule is
// replaced by the built-in text. When the level text disagrees with the enemy, miniboss or
// boss table, the level text falls back to built-in first; if the built-in level text still
// disagrees with an offered table, that table falls back too.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "data/DatasetId.h"
#include "data/Datasets.h"

enum class DatasetSource { Offered, BuiltIn };

struct DatasetChoice {
  DatasetSource source = DatasetSource::BuiltIn;
  std::string rejection;  // why the offered text was refused; empty when none was refused
};

struct DatasetSelectionResult {
  Datasets datasets;
  std::array<DatasetChoice, kDatasetCount> choices;
  // False only when the built-in texts themselves fail, a build that must never ship.
  bool ok = true;
  std::string error;

  const DatasetChoice& Choice(DatasetId id) const { return choices[static_cast<size_t>(id)]; }
  // True when the offered text is in use: the loader stores a fetched text as the copy then.
  bool UsesOffered(DatasetId id) const { return Choice(id).source == DatasetSource::Offered; }
};

class DatasetSelection {
 public:
  using Texts = std::array<std::optional<std::string_view>, kDatasetCount>;

  // offered[i]: the text offered for dataset i (DatasetId order); nullopt takes the built-in.
  static DatasetSelectionResult Select(const Texts& offered);
  // The same with other built-in texts (tests); a missing built-in text counts as empty.
  static DatasetSelectionResult Select(const Texts& offered, const Texts& builtIn);

  static Texts CatalogBuiltIns();
};
