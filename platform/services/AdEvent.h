#pragma once
// A report of an ad network, delivered on the main thread on a later frame than its cause.
#include <string>

#include "platform/services/AdFormat.h"

struct AdEvent {
  enum class Type { Loaded, FailedToLoad, Opened, RewardEarned, Finished, Closed, FailedToShow };
  enum class Finish { Completed, Skipped, Failed };

  Type type = Type::Loaded;
  AdFormat format = AdFormat::Interstitial;
  std::string network;
  std::string unitId;       // the ad unit or placement of the format
  std::string message;      // why a load or show failed
  Finish finish = Finish::Completed;  // Finished only
  std::string rewardName;   // RewardEarned only
  int rewardAmount = 0;     // RewardEarned only
};

const char* AdEventTypeName(AdEvent::Type type);
