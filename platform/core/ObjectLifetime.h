#pragma once
// Creation batches and deferred destruction.
//
// Objects built inside a batch (a scene build, a template) are woken together when the
// outermost batch ends, so their Awake can find each other. Destroy() queues; the queue is
// emptied at the end of the frame, callbacks of destroyed objects may queue more.
#include <vector>

#include "platform/core/ObjectId.h"

class GameObject;
class Component;
class Object;

class ObjectLifetime {
 public:
  static void BeginBatch();
  static void EndBatch();
  static bool InBatch();
  static void NoteCreated(GameObject* go);

  static void QueueDestroy(Object* object);
  static void FlushDestroyed();
  static void DestroyNow(Object* object);
  static size_t PendingCount();
};

