#pragma once
// Runs an AnimatorController on an object: one state at a time, its clip sampled every frame
// (after Update, routines and tweens) onto the object and its children.
//
// - Going live (activation, enabling) restarts the entry state, so a screen plays its opening
//   animation each time it is shown.
// - Play switches at once: currentStateLength() right after it is the new state's length.
// - A trigger stays set until a transition from the current state (or "*") uses it, on the
//   next step; ResetTrigger drops it.
// - Clip events call the handler bound to their name once each time the clip passes them.
// - UnscaledTime keeps screens animating while the time scale is 0.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/AnimatorController.h"

class Animator : public Component {
 public:
  enum class UpdateMode { Normal, UnscaledTime };

  Animator() = default;
  Animator(const Animator& other);

  UpdateMode updateMode = UpdateMode::Normal;
  float speed = 1;

  void SetController(std::shared_ptr<const AnimatorController> controller);
  const AnimatorController* controller() const { return controller_.get(); }

  // False (and a warning) when the state does not exist.
  bool Play(const std::string& state, float normalizedTime = 0);
  void SetTrigger(const std::string& trigger);
  void ResetTrigger(const std::string& trigger);
  bool IsTriggerSet(const std::string& trigger) const;
  bool HasState(const std::string& state) const;

  const std::string& currentStateName() const;
  bool IsInState(const std::string& state) const { return currentStateName() == state; }
  // Seconds of the current state at its speed (0 for an empty state or none).
  float currentStateLength() const;
  float currentStateTime() const { return time_; }
  float currentNormalizedTime() const;
  // A state that does not loop and has reached its end.
  bool isCurrentStateFinished() const;

  // Handlers of clip events by name; onEvent hears every event.
  void SetEventHandler(const std::string& eventName, std::function<void()> handler);
  std::function<void(const std::string&)> onEvent;
  // Called once when a state that does not loop reaches its end, with the state's name
  // (before its `next` follows, which a handler that plays another state replaces).
  std::function<void(const std::string&)> onStateComplete;

  // One step of `seconds` (the animator system calls it with the frame's time).
  void Step(float seconds);
  float StepDelta() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  bool ReceivesFrameCallbacks() const override { return false; }

 private:
  void Enter(const AnimatorState* state, float time);
  void Bind();
  void Sample();
  // Fires the events of the current clip in (from, to]; false when the animator went away.
  bool FireEvents(float from, float to);

  std::shared_ptr<const AnimatorController> controller_;
  const AnimatorState* state_ = nullptr;
  float time_ = 0;
  bool fresh_ = false;  // entered and not stepped yet: events at time 0 are still due
  bool completed_ = false;  // the current state reached its end and said so
  std::vector<std::string> triggers_;
  std::map<std::string, std::function<void()>> handlers_;
  std::vector<Ref<GameObject>> bindings_;
};
