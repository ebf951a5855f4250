#pragma once
// Ad formats, and the outcomes a test or script can force on the next ad.
#include <optional>
#include <string_view>

enum class AdFormat { Banner, Interstitial, RewardedVideo };

// complete: the next shown ad plays to its end (the default); skip: the player closes it
// at once; fail: the next show fails; nofill: the ads held ready are dropped and the next
// load finds none.
enum class AdOutcome { Complete, Skip, Fail, NoFill };

const char* AdFormatName(AdFormat format);
// "complete", "skip", "fail", "nofill" (the script's words).
std::optional<AdOutcome> ParseAdOutcome(std::string_view word);
