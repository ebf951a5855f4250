#pragma once
// A ribbon behind a moving object: points dropped as it moves, each fading out `time`
// seconds after it was laid; width and colour go from the start values at the object to
// the end values at the tail. Re-enabling the object starts a fresh trail.
#include <deque>

#include "platform/core/Color.h"
#include "platform/core/Vec2.h"
#include "platform/render/Renderer.h"

class TrailRenderer : public Renderer {
 public:
  float time = 0.3f;  // seconds a point lasts
  float startWidth = 0.1f;
  float endWidth = 0.0f;  // world units
  Color startColor = Color::White();
  Color endColor = Color::White().WithAlpha(0);
  float minVertexDistance = 0.05f;
  bool emitting = true;
  bool useUnscaledTime = false;

  void Clear();
  int positionCount() const { return static_cast<int>(state_.points.size()); }

  bool IsVisible() const override { return Renderer::IsVisible() && !state_.points.empty(); }
  void Draw() override;

 protected:
  bool ReceivesFrameCallbacks() const override { return true; }
  void OnEnable() override;
  void LateUpdate() override;

 private:
  struct Point {
    Vec2 position;
    double laid;
  };
  struct State {
    std::deque<Point> points;
    State() = default;
    State(const State&) {}
    State& operator=(const State&) {
      points.clear();
      return *this;
    }
  };
  double Now() const;

  State state_;
};
