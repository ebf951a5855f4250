#pragma once
// The state machine an animator runs: named states (a clip each, or none), an entry state
// played whenever the animator goes live, and transitions taken when a trigger is set (from
// one state, or from any state with from "*"). A state that does not loop may name the state
// that follows it when its clip ends.
#include "platform/ui/AnimatorState.h"
#include "platform/ui/AnimatorTransition.h"
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/AnimationClip.h"



class AnimatorController {
 public:
  std::string name;
  std::string entry;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;

  const AnimatorState* Find(const std::string& state) const;
  // Every transition and `next` names a state and the entry exists; problems are listed.
  bool Check(std::vector<std::string>& problems) const;
};
