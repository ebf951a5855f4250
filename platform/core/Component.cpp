/*
 * Ties a component to its owner: the accessors read through gameObject_ and cope with having none,
 * enabling is passed on to the GameObject, and routines go to RoutineScheduler under this
 * component.
 */
#include "platform/core/Component.h"

#include "platform/core/ComponentDriver.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectLifetime.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/sys/Log.h"

// Members not listed take their defaults, so a copy starts unawoken, without owner, slot or
// routines.
Component::Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

Component::~Component() {
  // The frame loop's list holds raw pointers, so a listed component must leave it before its
  // memory goes.
  if (behaviourSlot_ >= 0) ComponentDriver::Remove(this);
  if (!routines_.empty()) RoutineScheduler::StopAllOf(this);
}

Transform* Component::transform() const { return gameObject_ != nullptr ? gameObject_->transform() : nullptr; }

const std::string& Component::name() const {
  static const std::string kNone;
  return gameObject_ != nullptr ? gameObject_->name : kNone;
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && gameObject_ != nullptr && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // The flag is already stored; on an inactive object or during a batch that is all this call
  // changes.
  if (gameObject_ == nullptr || !gameObject_->activeInHierarchy() || gameObject_->inBatch_) return;
  if (enabled) {
    gameObject_->ActivateComponent(this);
  } else {
    gameObject_->DeactivateComponent(this);
  }
}

RoutineHandle Component::StartRoutine(Routine routine) {
  if (gameObject_ == nullptr || !gameObject_->activeInHierarchy()) {
    Log::Warning(Log::Line("Routine not started: '", name(), "' is inactive"));
    return {};
  }
  return RoutineScheduler::Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) { RoutineScheduler::Stop(handle); }

void Component::StopAllRoutines() { RoutineScheduler::StopAllOf(this); }
