#pragma once
// Stars (0 to 3) won in each checkpoint of one chapter.
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/sys/SaturatingMath.h"

struct ChapterStar {
  static constexpr int kCheckpoints = 20;

  std::vector<int> CheckpointStars;

  ChapterStar() = default;
  // Twenty zeros for chapter 1; any other chapter starts empty.
  explicit ChapterStar(int chapter) {
    if (chapter == 1) CheckpointStars.assign(kCheckpoints, 0);
  }

  // The stored counts as they are; a total beyond the int range stops at its end.
  int TotalStar() const {
    int total = 0;
    for (int stars : CheckpointStars) total = SaturatingMath::Add(total, stars);
    return total;
  }

  template <class V>
  void Fields(V& v) {
    v("CheckpointStars", CheckpointStars);
    // Written after the list for readers of the saved text; reading drops it.
    nlohmann::ordered_json total = TotalStar();
    v("TotalStar", total);
  }
};
