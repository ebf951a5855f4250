#pragma once
// One checkpoint of the level dataset (the dataset is a JSON array of these; entry i is
// checkpoint i + 1).
#include <string>
#include <vector>

#include "data/records/DataLevelStageNew.h"
#include "data/records/StarCondition.h"

struct DataLevelNew {
  std::string id;
  std::vector<DataLevelStageNew> stage;
  StarCondition star;

  template <class V>
  void Fields(V& v) {
    v("id", id);
    v("stage", stage);
    v("star", star);
  }
};
