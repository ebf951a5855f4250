#pragma once
// Script commands of the interface (headless runs and the test harness):
//   click PATH                 a real tap (down on one frame, up on the next) at the centre of
//                              the widget; whatever covers it gets the tap instead. A missing
//                              or inactive widget is an error.
//   drag X1 Y1 X2 Y2 HOLD      press at (X1, Y1), move to (X2, Y2) over 10 frames, hold HOLD
//                              seconds, release; screen pixels of --size
//   print PATH                 one JSON line: path, text (its own or its first child text),
//                              active, interactable (active, catches taps and no canvas
//                              group above keeps them away), suspended (a component that
//                              implements ISuspendable says so), sprite (the image's sprite
//                              name), fill (the image's fill amount); null where it has none
//   dump                       the active screens: each active child of an active root canvas,
//                              one line each, front-most canvas last
// PATH is a path of object names; it may start at a scene root or at any object named like
// its first part ("MainMenuUI/btnPlay").
#include <string>
#include <vector>

#include "platform/core/Vec2.h"

class GameObject;

class UiCommands {
 public:
  static void Register();

  // The object at a path; an active match wins over inactive ones. Null when none.
  static GameObject* FindByPath(const std::string& path);
  // The objects at many paths (null where none), each found as FindByPath finds it, over one
  // walk of the scenes instead of one walk a path: the autoplay looks for its screens'
  // buttons every frame.
  static std::vector<GameObject*> FindByPaths(const std::vector<std::string>& paths);
  // The widget's centre in screen pixels; false when it is not on a canvas.
  static bool ScreenCenter(const GameObject* widget, Vec2& out);
  static std::string Describe(const GameObject* widget, const std::string& path);
  static std::string DumpScreens();
};
