#pragma once
// What the stage track shows at a stage start: eight markers (entry 7 is the end marker),
// the track's fill and the stage text. Worked out here so the screen only draws it.
#include <array>
#include <optional>
#include <string>

enum class StageCheckpointState : int { Off = 0, On = 1, Now = 2 };

struct StageTrackMarker {
  bool shown = false;
  int number = 0;  // the label: a global stage number, 1-based
  StageCheckpointState state = StageCheckpointState::Off;
};

struct StageTrackView {
  static constexpr int kMarkers = 8;
  static constexpr int kEndMarker = kMarkers - 1;

  std::array<StageTrackMarker, kMarkers> markers{};
  std::optional<float> fill;  // none: the fill is left as it is
  std::string stageText;

  // first: global 0-based index of the checkpoint's first stage; stageCount: its stages;
  // stage: the stage being played (0-based). A checkpoint with more stages than the track
  // has inner markers shows only the first six of them.
  static StageTrackView For(int first, int stageCount, int stage);
};
