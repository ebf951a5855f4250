#include "platform/core/ObjectLifetime.h"

#include "platform/core/ComponentDriver.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectRegistry.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/sys/Log.h"

namespace {
int g_batchDepth = 0;
std::vector<ObjectId> g_batchCreated;
std::vector<ObjectId> g_destroyQueue;

void CollectSubtree(GameObject* go, std::vector<GameObject*>& out) {
  out.push_back(go);
  for (Transform* child : go->transform()->children()) CollectSubtree(child->gameObject(), out);
}
}  // namespace

void ObjectLifetime::BeginBatch() { ++g_batchDepth; }

bool ObjectLifetime::InBatch() { return g_batchDepth > 0; }

void ObjectLifetime::NoteCreated(GameObject* go) { g_batchCreated.push_back(go->id()); }

void ObjectLifetime::EndBatch() {
  if (g_batchDepth <= 0) return;
  if (--g_batchDepth > 0) return;
  std::vector<ObjectId> created;
  created.swap(g_batchCreated);
  for (const ObjectId& id : created) {
    if (auto* go = static_cast<GameObject*>(ObjectRegistry::Resolve(id))) go->inBatch_ = false;
  }
  // Parents were created before their children, so waking in creation order goes top-down.
  for (const ObjectId& id : created) {
    if (auto* go = static_cast<GameObject*>(ObjectRegistry::Resolve(id))) go->RefreshActivation();
  }
}

void ObjectLifetime::QueueDestroy(Object* object) {
  if (object == nullptr || object->pendingDestroy_) return;
  if (auto* t = dynamic_cast<Transform*>(object)) {
    Log::Error(Log::Line("Destroying the transform of '", t->gameObject()->name,
                         "' is not allowed; destroy the object instead"));
    return;
  }
  object->pendingDestroy_ = true;
  g_destroyQueue.push_back(object->id());
}

size_t ObjectLifetime::PendingCount() { return g_destroyQueue.size(); }

void ObjectLifetime::FlushDestroyed() {
  // OnDestroy handlers may destroy more; keep going until the queue stays empty.
  for (size_t i = 0; i < g_destroyQueue.size(); ++i) {
    if (Object* o = ObjectRegistry::Resolve(g_destroyQueue[i])) DestroyNow(o);
  }
  g_destroyQueue.clear();
}

void ObjectLifetime::DestroyNow(Object* object) {
  if (object == nullptr) return;
  if (auto* c = dynamic_cast<Component*>(object)) {
    if (dynamic_cast<Transform*>(c) != nullptr) return;
    GameObject* owner = c->gameObject();
    const ObjectId id = c->id();
    if (c->enableCalled_) owner->DeactivateComponent(c);
    RoutineScheduler::StopAllOf(c);
    if (c->awoken_ && ObjectRegistry::Resolve(id) != nullptr) c->OnDestroy();
    if (ObjectRegistry::Resolve(id) == nullptr) return;
    auto& list = owner->components_;
    for (auto it = list.begin(); it != list.end(); ++it) {
      if (it->get() == c) {
        list.erase(it);
        break;
      }
    }
    return;
  }
  auto* root = dynamic_cast<GameObject*>(object);
  if (root == nullptr) return;
  if (root->destroying_) return;
  std::vector<GameObject*> subtree;
  CollectSubtree(root, subtree);
  std::vector<ObjectId> ids;
  ids.reserve(subtree.size());
  for (GameObject* go : subtree) {
    go->destroying_ = true;
    go->pendingDestroy_ = true;
    ids.push_back(go->id());
  }
  // OnDisable for what was live, routines stopped, then OnDestroy for what was awoken.
  for (const ObjectId& id : ids) {
    auto* go = static_cast<GameObject*>(ObjectRegistry::Resolve(id));
    if (go == nullptr) continue;
    for (size_t i = 0; i < go->components_.size(); ++i) {
      Component* c = go->components_[i].get();
      if (c->enableCalled_) go->DeactivateComponent(c);
      RoutineScheduler::StopAllOf(c);
    }
    go->activeInHierarchy_ = false;
  }
  for (const ObjectId& id : ids) {
    auto* go = static_cast<GameObject*>(ObjectRegistry::Resolve(id));
    if (go == nullptr) continue;
    for (size_t i = 0; i < go->components_.size(); ++i) {
      Component* c = go->components_[i].get();
      if (c->awoken_ && !c->destroyCalled_) {
        c->destroyCalled_ = true;
        c->OnDestroy();
      }
    }
  }
  // Detach the root, then free children before parents.
  if (auto* r = static_cast<GameObject*>(ObjectRegistry::Resolve(ids.front()))) {
    if (Transform* parent = r->transform()->parent()) {
      parent->RemoveChild(r->transform());
    } else if (r->scene_ != nullptr) {
      r->scene_->RemoveRoot(r);
    }
  }
  for (size_t i = ids.size(); i-- > 0;) {
    if (auto* go = static_cast<GameObject*>(ObjectRegistry::Resolve(ids[i]))) {
      go->transform()->children_.clear();
      go->transform()->parent_ = nullptr;
      delete go;
    }
  }
}
