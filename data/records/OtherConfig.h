#pragma once
// Difficulty steps and ad thresholds; each part is absent until a text gives it.
#include <memory>

#include "data/records/AdsConfig.h"
#include "data/records/DifficultConfig.h"

struct OtherConfig {
  std::shared_ptr<DifficultConfig> difConfig;
  std::shared_ptr<AdsConfig> adsConfig;

  template <class V>
  void Fields(V& v) {
    v("difConfig", difConfig);
    v("adsConfig", adsConfig);
  }
};
