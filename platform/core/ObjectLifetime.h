#pragma once
// Creation batches and deferred destruction.
//
// Objects built inside a batch (a scene build, a template) are woken together when the
// outermost batch ends, so their Awake can find each other. Destroy() queues; the queue is
// emptied at the end of the frame, callbacks of destroyed objects may queue more.
//
// Destroying an object takes the subtree under it at that moment: OnDisable for all, then
// OnDestroy top-down, then each object is unlinked from wherever it is then and freed,
// children first. A callback may take a child out (SetParent elsewhere) before the child's
// own OnDestroy: it survives. Nothing can be put or made under a dying object.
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
  // An object of a dying subtree was moved somewhere alive: it (with what under it is dying
  // only with it) is no longer destroyed.
  static void Reprieve(GameObject* go);
  static size_t PendingCount();
};

