#pragma once
// A behaviour attached to a GameObject. The engine drives it through the callbacks below;
// override the ones you need. Callbacks run on the main thread only.
//
// Lifecycle: Awake when the object is first active (once), OnEnable/OnDisable as the
// component and its object become active and enabled or stop being so, Start once before
// the component's first Update or physics step, OnDestroy when it is destroyed (only if it
// was awoken).
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

class GameObject;
class Transform;
class Collider2D;
struct Collision2D;
class RoutineTask;
class CloneMap;
class RefVisitor;

class Component : public Object {
 public:
  Component() = default;
  // Copies the enabled flag; identity, owner and routines are the copy's own.
  Component(const Component& other);
  ~Component() override;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  const std::string& name() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;

  // Routines run on this component and stop when its object is deactivated or destroyed.
  // A routine runs at once up to its first wait. On an inactive object nothing starts: the
  // call logs and returns an empty handle.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  // Engine callbacks.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}
  virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
  virtual void OnCollisionStay2D(const Collision2D& /*collision*/) {}
  virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}
  virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
  virtual void OnTriggerStay2D(Collider2D* /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D* /*other*/) {}
  // Declares every Ref this component keeps (v(target_); v(cards_);). A copy of a live
  // object re-points through it each one that points into the copied hierarchy.
  virtual void VisitRefs(RefVisitor& /*v*/) {}
  // After Instantiate copied this component from a live one and its references were
  // re-pointed, before Awake: for copied state that is not a reference.
  virtual void OnCloned(const CloneMap& /*map*/) {}

 protected:
  // False for components the frame loop never needs to call (Transform, pure data).
  virtual bool ReceivesFrameCallbacks() const { return true; }

 private:
  friend class GameObject;
  friend class ComponentDriver;
  friend class RoutineScheduler;
  friend class ObjectLifetime;
  using Cloner = std::unique_ptr<Component> (*)(const Component&);

  GameObject* gameObject_ = nullptr;
  Cloner cloner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
  bool destroyCalled_ = false;
  int behaviourSlot_ = -1;     // place in the frame loop's list
  std::vector<RoutineTask*> routines_;
};
