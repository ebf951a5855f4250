#pragma once
// One bone of a skeleton's set-up: its place in the hierarchy and its set-up pose in the
// parent's space (x along the parent bone, rotation in degrees counter-clockwise).
#include <string>

struct BoneData {
  std::string name;
  int index = 0;
  int parent = -1;  // index of the parent bone; -1 for the root
  float length = 0;
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};
