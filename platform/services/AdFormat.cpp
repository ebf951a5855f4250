/*
 * Maps ad formats and event types to the words used in log lines, and script words to forced
 * outcomes.
 */
#include "platform/services/AdEvent.h"
#include "platform/services/AdFormat.h"

const char* AdFormatName(AdFormat format) {
  switch (format) {
    case AdFormat::Banner: return "banner";
    case AdFormat::Interstitial: return "interstitial";
    case AdFormat::RewardedVideo: return "rewarded video";
  }
  // Reached only by a value outside the enumeration, so callers never get a null pointer.
  return "ad";
}

// Matching is exact and case-sensitive: "skip" gives Skip, while "Skip" or an empty word gives no
// value.
std::optional<AdOutcome> ParseAdOutcome(std::string_view word) {
  if (word == "complete") return AdOutcome::Complete;
  if (word == "skip") return AdOutcome::Skip;
  if (word == "fail") return AdOutcome::Fail;
  if (word == "nofill") return AdOutcome::NoFill;
  return std::nullopt;
}

const char* AdEventTypeName(AdEvent::Type type) {
  switch (type) {
    case AdEvent::Type::Loaded: return "loaded";
    case AdEvent::Type::FailedToLoad: return "failed to load";
    case AdEvent::Type::Opened: return "opened";
    case AdEvent::Type::RewardEarned: return "reward earned";
    case AdEvent::Type::Finished: return "finished";
    case AdEvent::Type::Closed: return "closed";
    case AdEvent::Type::FailedToShow: return "failed to show";
  }
  return "event";
}
