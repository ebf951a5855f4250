/*
 * Looks states up by name and checks that the names linking them exist, without changing the
 * controller.
 */
#include "platform/ui/AnimatorController.h"

// Returns the first match as a pointer into `states`, valid until that vector changes.
const AnimatorState* AnimatorController::Find(const std::string& state) const {
  for (const AnimatorState& s : states)
    if (s.name == state) return &s;
  return nullptr;
}

bool AnimatorController::Check(std::vector<std::string>& problems) const {
  const size_t before = problems.size();
  if (!entry.empty() && Find(entry) == nullptr) problems.push_back("entry state '" + entry + "' does not exist");
  for (const AnimatorState& s : states)
    if (!s.next.empty() && Find(s.next) == nullptr)
      problems.push_back("state '" + s.name + "' is followed by a missing state '" + s.next + "'");
  for (const AnimatorTransition& t : transitions) {
    if (t.from != "*" && Find(t.from) == nullptr) problems.push_back("transition from a missing state '" + t.from + "'");
    if (Find(t.to) == nullptr) problems.push_back("transition to a missing state '" + t.to + "'");
    if (t.trigger.empty()) problems.push_back("transition to '" + t.to + "' has no trigger");
  }
  // Messages already in the list from earlier checks do not count as a failure of this one.
  return problems.size() == before;
}
