#pragma once
// Points in a frame where engine rooms hook their work (see Engine::RunFrame for the order).
enum class FramePhase {
  FrameStart,    // services' pumps, before anything else of the frame
  FixedStep,     // once per fixed step, after FixedUpdate: physics and its contacts
  PointerInput,  // before Update: the interface routes this frame's pointer events
  Animation,     // after Update, routines and tweens: animators and skeletons
  PreRender,     // after LateUpdate: layout and anything that must see final poses
  Render,        // drawing (skipped headless unless a screenshot is wanted)
  EndOfFrame,    // after destruction and scene switches
};
