#pragma once
// The player record's text form. Reading is forgiving where the text is damaged: a text
// that is no JSON object gives nothing, and a field whose value has the wrong kind keeps
// its constructor value while the other fields still load; each such problem is named so
// the caller can log it and keep the stored text aside. Keys match without regard to case
// (older writers differed in case).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "state/PlayerData.h"

class PlayerRecordCodec {
 public:
  struct ReadResult {
    bool parsed = false;                  // the text is a JSON object
    PlayerData record;                    // meaningful only when parsed
    std::vector<std::string> problems;    // fields that could not be read (parsed) or the parse error
    // Per entry of record.DailyQuests: the saved "Qty" to replay through the progress rule.
    std::vector<std::optional<int>> questQty;
  };

  static ReadResult Read(std::string_view text);
  static std::string Write(const PlayerData& record);
};
