/*
 * Gives each object, copies included, a registry id of its own for its lifetime, and passes
 * destruction to ObjectLifetime, queued or immediate.
 */
#include "platform/core/Object.h"

#include "platform/core/ObjectLifetime.h"
#include "platform/core/ObjectRegistry.h"

Object::Object() : id_(ObjectRegistry::Register(this)) {}

Object::Object(const Object&) : id_(ObjectRegistry::Register(this)) {}

Object::~Object() { ObjectRegistry::Unregister(id_); }

void Object::Destroy(Object* object) { ObjectLifetime::QueueDestroy(object); }

void Object::DestroyImmediate(Object* object) {
  if (object == nullptr) return;
  object->pendingDestroy_ = true;
  ObjectLifetime::DestroyNow(object);
}
