/*
 * Evaluates a track at a given time: the end keys hold outside the key range, and inside it the
 * two surrounding keys are mixed.
 */
#include "platform/ui/ClipTrack.h"

#include <algorithm>

int ClipTrack::ComponentsOf(AnimProperty p) {
  switch (p) {
    case AnimProperty::Position:
    case AnimProperty::Scale:
    case AnimProperty::Size:
      return 2;
    case AnimProperty::Color:
      return 4;
    default:
      return 1;
  }
}

void ClipTrack::Sample(float time, float out[4]) const {
  // The output keeps whatever the caller put there.
  if (keys.empty()) return;
  const int n = components();
  if (time <= keys.front().time) {
    std::copy(keys.front().value, keys.front().value + n, out);
    return;
  }
  if (time >= keys.back().time) {
    std::copy(keys.back().value, keys.back().value + n, out);
    return;
  }
  // Finds the first key strictly later than the time; the two range checks above ensure that it
  // exists and has a predecessor.
  const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                     [](float t, const ClipKey& k) { return t < k.time; });
  const ClipKey& b = *next;
  const ClipKey& a = *(next - 1);
  if (step || property == AnimProperty::Active) {
    std::copy(a.value, a.value + n, out);
    return;
  }
  const float span = b.time - a.time;
  const float t = span > 0 ? EaseValue(ease, (time - a.time) / span) : 1.0f;
  // From 10 to 20 with an eased progress of 0.25 gives 12.5.
  for (int i = 0; i < n; ++i) out[i] = a.value[i] + (b.value[i] - a.value[i]) * t;
}
