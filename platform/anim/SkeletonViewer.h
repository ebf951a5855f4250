#pragma once
// An inspection scene: one character on its own, playing one animation in a loop, framed
// by the camera over a plain ground line, so the art can be looked at (--skeleton NAME
// --animation ANIM, with --screenshot for a picture). It wears one part of each family;
// "--animation idle+hat/eq3+wp/eq28" picks the parts to wear, "+flip" mirrors it.
#include <string>

class SkeletonViewer {
 public:
  static constexpr const char* kSceneName = "SkeletonViewer";
  // Registers the scene; false (logged) for a name that is not a skeleton name, whose
  // scene then stays empty.
  static bool Register(const std::string& skeletonName, const std::string& animationName);
  // Why the viewer cannot show this (an unknown skeleton, or an animation it lacks); empty
  // when it can. An empty animation shows the skeleton's own first one.
  static std::string Check(const std::string& skeletonName, const std::string& animationName);
};
