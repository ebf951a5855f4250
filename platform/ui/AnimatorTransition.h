#pragma once
// A move from one state (or any, "*") to another when a trigger is set.
#include <string>

struct AnimatorTransition {
  std::string from;  // "*" for any state
  std::string to;
  std::string trigger;
};
