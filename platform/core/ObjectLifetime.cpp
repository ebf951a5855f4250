#include "platform/core/ObjectLifetime.h"

#include <algorithm>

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
  if (object == nullptr) return;
  if (auto* go = dynamic_cast<GameObject*>(object); go != nullptr && go->destroying_) {
    go->savable_ = false;  // already dying with its parent; now taking it out does not save it
    return;
  }
  if (object->pendingDestroy_) return;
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
        owner->ComponentsChanged();
        break;
      }
    }
    return;
  }
  auto* root = dynamic_cast<GameObject*>(object);
  if (root == nullptr) return;
  if (root->destroying_) {
    root->savable_ = false;  // asked itself now: no longer saved by being taken out
    return;
  }
  std::vector<GameObject*> subtree;
  CollectSubtree(root, subtree);
  std::vector<ObjectId> ids;
  ids.reserve(subtree.size());
  for (GameObject* go : subtree) {
    go->savable_ = go != root && !go->pendingDestroy_;
    go->destroying_ = true;
    go->pendingDestroy_ = true;
    ids.push_back(go->id());
  }
  // Callbacks may free objects or take them out of the subtree: each step looks them up again.
  auto dying = [](const ObjectId& id) -> GameObject* {
    auto* go = static_cast<GameObject*>(ObjectRegistry::Resolve(id));
    return go != nullptr && go->destroying_ ? go : nullptr;
  };
  // OnDisable for what was live, routines stopped, then OnDestroy for what was awoken.
  for (const ObjectId& id : ids) {
    GameObject* go = dying(id);
    if (go == nullptr) continue;
    for (size_t i = 0; i < go->components_.size(); ++i) {
      Component* c = go->components_[i].get();
      if (c->enableCalled_) go->DeactivateComponent(c);
      RoutineScheduler::StopAllOf(c);
    }
    go->activeInHierarchy_ = false;
    go->ComponentsChanged();
  }
  for (const ObjectId& id : ids) {
    GameObject* go = dying(id);
    if (go == nullptr) continue;
    go->savable_ = false;
    for (size_t i = 0; i < go->components_.size(); ++i) {
      Component* c = go->components_[i].get();
      if (c->awoken_ && !c->destroyCalled_) {
        c->destroyCalled_ = true;
        c->OnDestroy();
      }
    }
  }
  // Children before parents, each unlinked from where it is now.
  for (size_t i = ids.size(); i-- > 0;) {
    GameObject* go = dying(ids[i]);
    if (go == nullptr) continue;
    Transform* t = go->transform_;
    if (!t->children_.empty()) {
      // Unreachable while the guards hold; never leave a live child pointing at freed memory.
      const std::vector<Transform*> strays = t->children_;
      for (Transform* stray : strays) {
        Log::Error(Log::Line("'", stray->Path(), "' was left under a dying object; moved to the root"));
        stray->SetParent(nullptr);
      }
      t->children_.clear();
    }
    if (Transform* parent = t->parent_) {
      if (parent->gameObject()->destroying_) {
        auto& siblings = parent->children_;
        siblings.erase(std::find(siblings.begin(), siblings.end(), t));
        t->parent_ = nullptr;
      } else {
        parent->RemoveChild(t);
      }
    } else if (go->scene_ != nullptr) {
      go->scene_->RemoveRoot(go);
      go->scene_ = nullptr;
    }
    delete go;
  }
}

void ObjectLifetime::Reprieve(GameObject* go) {
  if (!go->destroying_ || !go->savable_) return;
  std::vector<GameObject*> stack{go};
  while (!stack.empty()) {
    GameObject* at = stack.back();
    stack.pop_back();
    if (!at->savable_) continue;  // asked itself, or its OnDestroy began: it still goes
    at->savable_ = false;
    at->destroying_ = false;
    at->pendingDestroy_ = false;
    for (Transform* child : at->transform_->children_) stack.push_back(child->gameObject());
  }
}
