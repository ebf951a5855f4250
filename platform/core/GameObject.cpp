/*
 * Builds, activates, searches and copies scene objects, each owning its components with the
 * transform in slot 0. Create hangs a new object under a parent or in a scene's root list, and
 * RefreshActivation then carries the active state down the tree, firing Awake, OnEnable and
 * OnDisable. Inside a creation batch that step is held back, so BuildTemplate and CloneHierarchy
 * can finish a whole tree before its callbacks run. Callbacks may re-parent or destroy objects, so
 * activation works with ids and checks again after each call.
 */
#include "platform/core/GameObject.h"

#include "platform/core/CloneMap.h"
#include "platform/core/ComponentDriver.h"
#include "platform/core/CreationBatch.h"
#include "platform/core/ObjectLifetime.h"
#include "platform/core/RefVisitor.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Template.h"
#include "platform/sys/Log.h"

namespace {
// Points each visited reference into the original hierarchy at its copy.
class CloneRepointer final : public RefVisitor {
 public:
  explicit CloneRepointer(const CloneMap& map) : map_(map) {}

 private:
  void Visit(ObjectId& id) override { id = map_.Map(id); }
  const CloneMap& map_;
};
}  // namespace

GameObject::GameObject() = default;

GameObject::~GameObject() {
  // Components go before the transform (index 0) so none outlives its object's pose.
  while (components_.size() > 1) components_.pop_back();
  components_.clear();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
  Scene* rootScene = nullptr;
  const Transform* dyingParent = nullptr;
  if (parent != nullptr && parent->gameObject()->destroying_) {
    // It would be freed with the parent, callbacks unrun: it goes to the root instead.
    Log::Warning(Log::Line("'", name, "' made at the root: its parent '", parent->gameObject()->name,
                           "' is being destroyed"));
    rootScene = parent->gameObject()->scene();
    dyingParent = parent;
    parent = nullptr;
  }
  auto* go = new GameObject();
  go->name = std::move(name);
  auto t = std::make_unique<Transform>();
  t->gameObject_ = go;
  t->cloner_ = [](const Component& c) -> std::unique_ptr<Component> {
    return std::make_unique<Transform>(static_cast<const Transform&>(c));
  };
  go->transform_ = t.get();
  go->components_.push_back(std::move(t));
  go->ComponentsChanged();
  if (parent != nullptr) {
    go->transform_->parent_ = parent;
    parent->children_.push_back(go->transform_);
  } else {
    go->scene_ = rootScene != nullptr ? rootScene : SceneManager::GetActiveScene();
    go->scene_->AddRoot(go);
  }
  // Stands in for the lost parenting: the object starts where the dying parent is, and before
  // activation, so Awake sees that pose.
  if (dyingParent != nullptr) go->transform_->SetPositionAndRotation(dyingParent->position(), dyingParent->rotation());
  if (ObjectLifetime::InBatch()) {
    // While inBatch_ is set, RefreshActivation and AttachComponent run no callbacks for this
    // object.
    go->inBatch_ = true;
    ObjectLifetime::NoteCreated(go);
  } else {
    go->RefreshActivation();
  }
  return go;
}

Scene* GameObject::scene() const {
  const Transform* t = transform_;
  while (t->parent() != nullptr) t = t->parent();
  return t->gameObject()->scene_;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  // Under an inactive parent only the flag changes here; it takes effect when the parent is
  // activated and refreshes its children.
  RefreshActivation();
}

void GameObject::RefreshActivation() {
  if (inBatch_ || destroying_) return;
  const Transform* p = transform_->parent();
  // The parent's state must already be settled, which is why the refresh runs from the top down.
  const bool now = activeSelf_ && (p == nullptr || p->gameObject()->activeInHierarchy_);
  if (now != activeInHierarchy_) {
    activeInHierarchy_ = now;
    ComponentsChanged();
    // A callback may free this object, so its id is kept in a local and resolved before any member
    // is read again.
    const ObjectId self = id();
    // Index loops: callbacks may add components or destroy things.
    for (size_t i = 0; i < components_.size(); ++i) {
      // A component added by a callback is reached by this loop too; the flags in
      // ActivateComponent keep it from being woken twice.
      Component* c = components_[i].get();
      if (now) {
        ActivateComponent(c);
      } else {
        DeactivateComponent(c);
        RoutineScheduler::StopAllOf(c);
      }
      if (ObjectRegistry::Resolve(self) == nullptr) return;
      if (activeInHierarchy_ != now) return;  // a callback flipped us again; it handled the rest
    }
  }
  // Children follow (a snapshot: callbacks may re-parent).
  std::vector<ObjectId> kids;
  kids.reserve(transform_->children().size());
  for (Transform* child : transform_->children()) kids.push_back(child->gameObject()->id());
  for (const ObjectId& kid : kids) {
    if (auto* go = static_cast<GameObject*>(ObjectRegistry::Resolve(kid))) {
      // A child that a callback moved elsewhere is skipped, since it no longer takes its state
      // from this object.
      if (go->transform_->parent() == transform_) go->RefreshActivation();
    }
  }
}

// Awake runs once in a component's life, even if the component is disabled. The enabled and active
// flags are read after it, because Awake may switch off the component or the object.
void GameObject::ActivateComponent(Component* c) {
  if (!c->awoken_) {
    c->awoken_ = true;
    c->Awake();
  }
  if (c->enabled_ && !c->enableCalled_ && activeInHierarchy_) {
    // Set before OnEnable, so a nested activation from inside the callback cannot call it a second
    // time.
    c->enableCalled_ = true;
    if (c->ReceivesFrameCallbacks()) ComponentDriver::Add(c);
    c->OnEnable();
  }
}

void GameObject::DeactivateComponent(Component* c) {
  // OnDisable only answers an earlier OnEnable; a component that was never enabled gets neither.
  if (!c->enableCalled_) return;
  c->enableCalled_ = false;
  ComponentDriver::Remove(c);
  c->OnDisable();
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> component, Component::Cloner cloner) {
  Component* c = component.get();
  c->gameObject_ = this;
  c->cloner_ = cloner;
  components_.push_back(std::move(component));
  ComponentsChanged();
  // On an inactive or batched object the component waits for RefreshActivation to wake it.
  if (activeInHierarchy_ && !inBatch_) ActivateComponent(c);
  return c;
}

void GameObject::ReplaceTransform(std::unique_ptr<Transform> replacement, Component::Cloner cloner) {
  replacement->gameObject_ = this;
  replacement->cloner_ = cloner;
  // The old transform must hand over its place before the assignment to slot 0 frees it.
  replacement->AdoptFrom(*transform_, true);
  transform_ = replacement.get();
  components_[0] = std::move(replacement);
  ComponentsChanged();
}

void GameObject::CollectDepthFirst(std::vector<GameObject*>& out, bool includeInactive, bool includeHidden) const {
  // Leaving here drops the whole subtree, which loses nothing: no child of an inactive object is
  // active in the hierarchy.
  if (!includeInactive && !activeInHierarchy_) return;
  if (!includeHidden && HasFlag(hideFlags, HideFlags::Hide)) return;
  out.push_back(const_cast<GameObject*>(this));
  for (Transform* child : transform_->children())
    child->gameObject()->CollectDepthFirst(out, includeInactive, includeHidden);
}

void GameObject::ForEach(const std::function<void(GameObject*)>& fn) { Visit(fn, true); }

void GameObject::ForEachFindable(const std::function<void(GameObject*)>& fn) { Visit(fn, false); }

void GameObject::Visit(const std::function<void(GameObject*)>& fn, bool includeHidden) {
  // The list is complete before fn first runs, so objects that fn creates are not visited.
  std::vector<GameObject*> all;
  for (Scene* s : SceneManager::LoadedScenes()) {
    for (GameObject* root : s->roots()) root->CollectDepthFirst(all, true, includeHidden);
  }
  for (GameObject* go : all) {
    if (!go->destroying_) fn(go);
  }
}

bool GameObject::IsHidden() const {
  for (const Transform* t = transform_; t != nullptr; t = t->parent()) {
    if (HasFlag(t->gameObject()->hideFlags, HideFlags::Hide)) return true;
  }
  return false;
}

bool GameObject::IsFindable() const {
  if (destroying_ || IsHidden()) return false;
  const Scene* home = scene();
  if (home == nullptr) return false;
  for (const Scene* loaded : SceneManager::LoadedScenes())
    if (loaded == home) return true;
  return false;
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
  const size_t slash = nameOrPath.find('/');
  GameObject* found = nullptr;
  if (slash == std::string_view::npos) {
    ForEachFindable([&](GameObject* go) {
      // The walk cannot be stopped early, so later matches are ignored once one is found.
      if (found == nullptr && go->activeInHierarchy_ && go->name == nameOrPath) found = go;
    });
    return found;
  }
  // Only the first slash splits: "a/b/c" looks for "b/c" under each root named a, and goes on to
  // the next such root if the target is absent or inactive.
  const std::string_view rootName = nameOrPath.substr(0, slash);
  const std::string_view rest = nameOrPath.substr(slash + 1);
  for (Scene* s : SceneManager::LoadedScenes()) {
    for (GameObject* root : s->roots()) {
      if (root->name != rootName || root->destroying_ || HasFlag(root->hideFlags, HideFlags::Hide)) continue;
      Transform* t = root->transform_->Find(rest);
      if (t != nullptr && t->gameObject()->activeInHierarchy_) return t->gameObject();
    }
  }
  return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tagName) {
  GameObject* found = nullptr;
  ForEachFindable([&](GameObject* go) {
    if (found == nullptr && go->activeInHierarchy_ && go->tag == tagName) found = go;
  });
  return found;
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
  if (object == nullptr) return;
  GameObject* root = object->transform_->root()->gameObject();
  if (root != object) Log::Warning(Log::Line("DontDestroyOnLoad only works for root objects; moving root '", root->name, "'"));
  Scene* target = SceneManager::PersistentScene();
  if (root->scene_ == target) return;
  // The old scene lets go of the root before scene_ is overwritten. Children need no change, since
  // scene() climbs to the root.
  if (root->scene_ != nullptr) root->scene_->RemoveRoot(root);
  root->scene_ = target;
  target->AddRoot(root);
}

GameObject* GameObject::Instantiate(const Template& source, Transform* parent) {
  return BuildTemplate(source, parent, nullptr);
}

GameObject* GameObject::Instantiate(const Template& source, Vec2 position, float rotation, Transform* parent) {
  const std::pair<Vec2, float> pose{position, rotation};
  return BuildTemplate(source, parent, &pose);
}

GameObject* GameObject::BuildTemplate(const Template& source, Transform* parent, const std::pair<Vec2, float>* pose) {
  // The pose is set inside the batch, so Awake already sees the object where it belongs.
  CreationBatch batch;
  GameObject* root = source.Build();
  if (root == nullptr) {
    Log::Error(Log::Line("Template '", source.name(), "' built nothing"));
    return nullptr;
  }
  if (parent != nullptr) root->transform_->SetParent(parent, false);
  // Applied after parenting, so that SetParent cannot alter the requested pose. A null pose keeps
  // what the template built.
  if (pose != nullptr) root->transform_->SetPositionAndRotation(pose->first, pose->second);
  return root;
}

GameObject* GameObject::CloneHierarchy(const GameObject* original, Transform* parent) {
  CloneMap map;
  std::vector<Component*> copies;
  GameObject* root = nullptr;
  {
    // The inner scope ends the batch before the root is returned.
    CreationBatch batch;
    root = CloneNode(original, parent, map, copies);
    CloneRepointer repoint(map);
    // A second pass, because a component may refer to an object copied after it; the map is
    // complete only now. Each copy has its references repointed before its own OnCloned, but those
    // later in the list still hold the original ones.
    for (Component* copy : copies) {
      copy->VisitRefs(repoint);
      copy->OnCloned(map);
    }
  }
  return root;
}

// Copies one object and then its children, recording each old and new id in map and each copied
// component in copies. It relies on the caller's batch to hold back activation.
GameObject* GameObject::CloneNode(const GameObject* original, Transform* parent, CloneMap& map,
                                  std::vector<Component*>& copies) {
  GameObject* go = Create(original->name, parent);
  go->tag = original->tag;
  go->layer = original->layer;
  map.Add(original->id(), go->id());
  for (size_t i = 0; i < original->components_.size(); ++i) {
    const Component* src = original->components_[i].get();
    // References to a component the copy goes without read null in the copy, never the original.
    if (src->isPendingDestroy()) {
      map.AddUncopied(src->id());
      continue;
    }
    if (src->cloner_ == nullptr) {
      Log::Error(Log::Line("A component of '", original->name, "' cannot be copied; the copy goes without it"));
      map.AddUncopied(src->id());
      continue;
    }
    std::unique_ptr<Component> copy = src->cloner_(*src);
    Component* raw = copy.get();
    // Create already put a transform in slot 0, so the copy replaces it instead of being appended.
    // If the source's slot was skipped above, the one from Create stays.
    if (i == 0) {
      // The transform copy brings the pose; the hierarchy is the new object's.
      std::unique_ptr<Transform> t(static_cast<Transform*>(copy.release()));
      t->gameObject_ = go;
      t->cloner_ = src->cloner_;
      t->AdoptFrom(*go->transform_, false);
      // Repointed before the next line frees the transform it referred to.
      go->transform_ = t.get();
      go->components_[0] = std::move(t);
      go->ComponentsChanged();
    } else {
      go->AttachComponent(std::move(copy), src->cloner_);
    }
    map.Add(src->id(), raw->id());
    copies.push_back(raw);
  }
  for (Transform* child : original->transform_->children()) {
    // HideAndDontSave is 3, and 3 & 2 is nonzero, so that child is left out with its subtree; Hide
    // alone gives 1 & 2 = 0 and is copied. The flag is tested on children only, so an original
    // that carries it can itself be copied.
    if (HasFlag(child->gameObject()->hideFlags, HideFlags::DontSave)) continue;
    CloneNode(child->gameObject(), go->transform_, map, copies);
  }
  // Written directly, without SetActive: nothing is active yet, and the refresh after the batch
  // reads this flag.
  if (!original->activeSelf_) go->activeSelf_ = false;
  return go;
}

GameObject* GameObject::Instantiate(const GameObject* original, Transform* parent) {
  if (original == nullptr) return nullptr;
  GameObject* copy = CloneHierarchy(original, parent);
  if (parent == nullptr) {
    // With no parent given, the copy takes the position and rotation the original reports, since
    // the original may itself sit under a parent.
    copy->transform_->SetPositionAndRotation(original->transform_->position(), original->transform_->rotation());
  }
  return copy;
}

GameObject* GameObject::Instantiate(const GameObject* original, Vec2 position, float rotation, Transform* parent) {
  if (original == nullptr) return nullptr;
  GameObject* copy = CloneHierarchy(original, parent);
  copy->transform_->SetPositionAndRotation(position, rotation);
  return copy;
}
