#pragma once
// Clips and state machines shared by many layouts (the popups' openings and closings), read
// once from every file under assets/anim/.
#include <memory>
#include <string>

#include "platform/ui/AnimationClip.h"
#include "platform/ui/AnimatorController.h"

class AnimationLibrary {
 public:
  static std::shared_ptr<const AnimationClip> Clip(const std::string& name);
  static std::shared_ptr<const AnimatorController> Controller(const std::string& name);
  // Forgets what was read; the files are read again on next use.
  static void Reload();
};
