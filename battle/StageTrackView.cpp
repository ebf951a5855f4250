#include "battle/StageTrackView.h"

#include <algorithm>

StageTrackView StageTrackView::For(int first, int stageCount, int stage) {
  StageTrackView view;
  StageTrackMarker& start = view.markers[0];
  StageTrackMarker& end = view.markers[kEndMarker];
  start.shown = true;
  end.shown = true;
  if (stageCount <= 1) {
    // The track runs from the previous stage to this one.
    start.number = first;
    start.state = StageCheckpointState::Off;
    end.number = first + 1;
    end.state = StageCheckpointState::Now;
  } else {
    const auto stateOf = [stage](int marker) {
      if (marker < stage) return StageCheckpointState::On;
      return marker == stage ? StageCheckpointState::Now : StageCheckpointState::Off;
    };
    start.number = first + 1;
    start.state = stateOf(0);
    // Level data may hold more stages than the track has markers: the inner markers stop at 6.
    const int inner = std::min(stageCount - 2, kEndMarker - 1);
    for (int i = 1; i <= inner; ++i) {
      StageTrackMarker& marker = view.markers[static_cast<size_t>(i)];
      marker.shown = true;
      marker.number = first + 1 + i;
      marker.state = stateOf(i);
    }
    end.number = first + stageCount;
    end.state = stage == stageCount - 1 ? StageCheckpointState::Now : StageCheckpointState::Off;
    view.fill = static_cast<float>(stage) / static_cast<float>(stageCount - 1);
  }
  view.stageText = "Stage " + std::to_string(first + 1 + stage);
  return view;
}
