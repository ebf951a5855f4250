#pragma once
// Base of every scene object and component: an identity that Ref<T> can check, and the
// deferred destruction every scene object goes through.
#include "platform/core/ObjectId.h"

class Object {
 public:
  virtual ~Object();
  Object& operator=(const Object&) = delete;

  ObjectId id() const { return id_; }
  // True from Destroy() until the object is gone at the end of the frame.
  bool isPendingDestroy() const { return pendingDestroy_; }

  // Destroys a GameObject (with its children) or a Component at the end of the frame.
  static void Destroy(Object* object);
  // Destroys at once (engine shutdown, scene unload); not for use inside callbacks of the
  // object itself.
  static void DestroyImmediate(Object* object);

 protected:
  Object();
  // A copy (Instantiate of a live object) gets an identity of its own.
  Object(const Object&);

 private:
  friend class ObjectLifetime;
  ObjectId id_;
  bool pendingDestroy_ = false;
};
