#pragma once
// Pointer input for the frame. The window (or a script) queues events; the frame loop
// applies them at the start of a frame, so a whole frame sees one consistent state.
// Positions are screen pixels with the origin at the top-left corner.
#include <vector>

#include "platform/core/PointerEvent.h"
#include "platform/core/Vec2.h"

class Input {
 public:
  static Vec2 mousePosition() { return position_; }
  static bool GetMouseButtonDown(int button = 0) { return button == 0 && downThisFrame_; }
  static bool GetMouseButton(int button = 0) { return button == 0 && held_; }
  static bool GetMouseButtonUp(int button = 0) { return button == 0 && upThisFrame_; }
  // This frame's events, in order (the interface routes them).
  static const std::vector<PointerEvent>& FrameEvents() { return frameEvents_; }

  // Applied at the next frame start.
  static void Queue(PointerEvent e);
  // Applied at the start of the frame `framesAhead` frames after the next one.
  static void QueueAfterFrames(int framesAhead, PointerEvent e);
  static bool HasScheduled();

  // Frame loop.
  static void BeginFrame();
  static void Clear();

 private:
  struct Scheduled {
    long long frame;
    PointerEvent event;
  };
  static inline Vec2 position_{};
  static inline bool held_ = false;
  static inline bool downThisFrame_ = false;
  static inline bool upThisFrame_ = false;
  static inline std::vector<PointerEvent> frameEvents_;
  static inline std::vector<Scheduled> scheduled_;
  static inline long long framesBegun_ = 0;
};
