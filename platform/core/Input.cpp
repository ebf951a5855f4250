/*
 * Holds pointer events stamped with a frame number until BeginFrame reaches that frame, then
 * replays them into the position and button state.
 */
#include "platform/core/Input.h"

#include <algorithm>

void Input::Queue(PointerEvent e) { scheduled_.push_back({framesBegun_ + 1, e}); }

void Input::QueueAfterFrames(int framesAhead, PointerEvent e) {
  // With framesBegun_ at 10, framesAhead 2 stamps frame 13; zero or less stamps 11, as Queue does.
  scheduled_.push_back({framesBegun_ + 1 + (framesAhead > 0 ? framesAhead : 0), e});
}

bool Input::HasScheduled() { return !scheduled_.empty(); }

void Input::BeginFrame() {
  ++framesBegun_;
  frameEvents_.clear();
  downThisFrame_ = upThisFrame_ = false;
  // Stable: events of one frame keep their queueing order.
  auto due = std::stable_partition(scheduled_.begin(), scheduled_.end(),
                                   [](const Scheduled& s) { return s.frame <= framesBegun_; });
  for (auto it = scheduled_.begin(); it != due; ++it) {
    const PointerEvent& e = it->event;
    frameEvents_.push_back(e);
    // Later events win: Down then Up in one frame sets both flags but leaves held_ false.
    position_ = e.position;
    if (e.type == PointerEvent::Type::Down) {
      held_ = true;
      downThisFrame_ = true;
    } else if (e.type == PointerEvent::Type::Up) {
      held_ = false;
      upThisFrame_ = true;
    }
  }
  scheduled_.erase(scheduled_.begin(), due);
}

void Input::Clear() {
  scheduled_.clear();
  frameEvents_.clear();
  held_ = downThisFrame_ = upThisFrame_ = false;
}
