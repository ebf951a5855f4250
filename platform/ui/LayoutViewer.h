#pragma once
// The scene of `--layout NAME`: one layout on its own in front of a plain camera, for
// screenshots and reviews. A layout without a canvas of its own is put on a default one
// (camera space, 1920 x 1080, matching the width).
#include <string>
#include <vector>

class GameObject;

class LayoutViewer {
 public:
  static GameObject* Build(const std::string& layoutName);
  // The layouts that are screens, the ones `--layout` shows, sorted: every packaged
  // layout whose root is <layout>, except the widget gallery (a sample sheet of the
  // toolkit); theme.xml is the look, not a layout.
  static std::vector<std::string> ScreenNames();
};
