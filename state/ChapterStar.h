#pragma once
// Stars (0 to 3) won in each checkpoint of one chapter.
#include <numeric>
#include <vector>

#include <nlohmann/json.hpp>

struct ChapterStar {
  static constexpr int kCheckpoints = 20;

  std::vector<int> CheckpointStars;

  ChapterStar() = default;
  // Twenty zeros for chapter 1; any other chapter starts empty.
  explicit ChapterStar(int chapter) {
    if (chapter == 1) CheckpointStars.assign(kCheckpoints, 0);
  }

  int TotalStar() const { return std::accumulate(CheckpointStars.begin(), CheckpointStars.end(), 0); }

  template <class V>
  void Fields(V& v) {
    v("CheckpointStars", CheckpointStars);
    // Written after the list for readers of the saved text; reading drops it.
    nlohmann::ordered_json total = TotalStar();
    v("TotalStar", total);
  }
};
