#pragma once
// The scene of `--layout NAME`: one layout on its own in front of a plain camera, for
// screenshots and reviews. A layout without a canvas of its own is put on a default one
// (camera space, 1920 x 1080, matching the width).
#include <string>

class GameObject;

class LayoutViewer {
 public:
  static GameObject* Build(const std::string& layoutName);
};
