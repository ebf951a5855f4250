#pragma once
// A scene object: a name, a tag, a layer, an active flag, a Transform, components.
// Created with GameObject::Create or Instantiate, destroyed with Object::Destroy.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/HideFlags.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/core/Vec2.h"

class CloneMap;
class Scene;
class Template;

class GameObject final : public Object {
 public:
  ~GameObject() override;

  // A new object in the active scene, or under parent (taking the parent's scene).
  static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
  // A copy of a template, woken as a whole once it is built.
  static GameObject* Instantiate(const Template& source, Transform* parent = nullptr);
  static GameObject* Instantiate(const Template& source, Vec2 position, float rotation, Transform* parent = nullptr);
  // A copy of a live object with its children and its components' state.
  static GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
  static GameObject* Instantiate(const GameObject* original, Vec2 position, float rotation, Transform* parent = nullptr);

  // The layer, the transform and the components stamp come first and together: the physics
  // step reads the three for every body, and most often finds them on one cache line.
  int layer = 0;

 private:
  Transform* transform_ = nullptr;
  uint64_t componentsStamp_ = ++componentsClock_;

 public:
  std::string name;
  std::string tag = "Untagged";
  HideFlags hideFlags = HideFlags::None;

  Transform* transform() const { return transform_; }
  Scene* scene() const;
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  bool CompareTag(std::string_view t) const { return tag == t; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args);
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // Raised (from one clock for every object) when a component is added, removed or replaced,
  // or activeInHierarchy changes: what was learnt from the component list at a reading of
  // the clock holds while the stamp is not above it.
  uint64_t componentsStamp() const { return componentsStamp_; }
  static uint64_t ComponentsClock() { return componentsClock_; }

  // First active object with that name ("a/b" finds b under a root named a).
  static GameObject* Find(std::string_view nameOrPath);
  static GameObject* FindWithTag(std::string_view tag);
  template <class T>
  static T* FindObjectOfType(bool includeInactive = false);
  template <class T>
  static std::vector<T*> FindObjectsOfType(bool includeInactive = false);
  // Every object of the loaded scenes, roots first then depth first.
  static void ForEach(const std::function<void(GameObject*)>& fn);
  // The same without hidden objects and what is under them: what scene searches see.
  static void ForEachFindable(const std::function<void(GameObject*)>& fn);
  // This object or one above it is hidden from searches.
  bool IsHidden() const;
  // The scene searches (FindObjectOfType, ForEachFindable) reach it: it lives in a loaded
  // scene, is not being destroyed and is not hidden.
  bool IsFindable() const;

  static void DontDestroyOnLoad(GameObject* object);

 private:
  friend class Transform;
  friend class Component;
  friend class ObjectLifetime;
  friend class SceneManager;
  friend class Scene;
  GameObject();

  Component* AttachComponent(std::unique_ptr<Component> component, Component::Cloner cloner);
  void ReplaceTransform(std::unique_ptr<Transform> replacement, Component::Cloner cloner);
  // Applies activity changes down the hierarchy: Awake/OnEnable or OnDisable.
  void RefreshActivation();
  void ActivateComponent(Component* c);
  void DeactivateComponent(Component* c);
  void CollectDepthFirst(std::vector<GameObject*>& out, bool includeInactive, bool includeHidden = true) const;
  static void Visit(const std::function<void(GameObject*)>& fn, bool includeHidden);
  static GameObject* BuildTemplate(const Template& source, Transform* parent, const std::pair<Vec2, float>* pose);
  static GameObject* CloneHierarchy(const GameObject* original, Transform* parent);
  static GameObject* CloneNode(const GameObject* original, Transform* parent, CloneMap& map,
                               std::vector<Component*>& copies);

  void ComponentsChanged() { componentsStamp_ = ++componentsClock_; }

  std::vector<std::unique_ptr<Component>> components_;
  static inline uint64_t componentsClock_ = 0;
  Scene* scene_ = nullptr;  // only roots keep it current; children ask their root
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool inBatch_ = false;     // built inside a creation batch that has not ended yet
  // Its destruction has begun: the end-of-frame callbacks run for it, then it is freed.
  bool destroying_ = false;
  // Dying only because an ancestor is: taken out of the dying subtree before its own
  // OnDestroy, it lives on.
  bool savable_ = false;
};

// ---- templates ----

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
  auto component = std::make_unique<T>(std::forward<Args>(args)...);
  Component::Cloner cloner = nullptr;
  if constexpr (std::is_copy_constructible_v<T>) {
    cloner = [](const Component& c) -> std::unique_ptr<Component> {
      return std::make_unique<T>(static_cast<const T&>(c));
    };
  }
  T* raw = component.get();
  if constexpr (std::is_base_of_v<Transform, T>) {
    ReplaceTransform(std::move(component), cloner);
  } else {
    AttachComponent(std::move(component), cloner);
  }
  return raw;
}

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& c : components_) {
    if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && !c->isPendingDestroy()) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_) {
    if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && !c->isPendingDestroy()) out.push_back(t);
  }
  return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  std::vector<GameObject*> all;
  CollectDepthFirst(all, includeInactive);
  for (GameObject* go : all) {
    if (T* t = go->GetComponent<T>()) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<GameObject*> all;
  CollectDepthFirst(all, includeInactive);
  std::vector<T*> out;
  for (GameObject* go : all) {
    for (T* t : go->GetComponents<T>()) out.push_back(t);
  }
  return out;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
  for (Transform* t = transform_; t != nullptr; t = t->parent()) {
    GameObject* go = t->gameObject();
    if (!includeInactive && !go->activeInHierarchy()) continue;
    if (T* c = go->GetComponent<T>()) return c;
  }
  return nullptr;
}

template <class T>
T* GameObject::FindObjectOfType(bool includeInactive) {
  T* found = nullptr;
  ForEachFindable([&](GameObject* go) {
    if (found != nullptr || (!includeInactive && !go->activeInHierarchy())) return;
    found = go->GetComponent<T>();
  });
  return found;
}

template <class T>
std::vector<T*> GameObject::FindObjectsOfType(bool includeInactive) {
  std::vector<T*> out;
  ForEachFindable([&](GameObject* go) {
    if (!includeInactive && !go->activeInHierarchy()) return;
    for (T* c : go->GetComponents<T>()) out.push_back(c);
  });
  return out;
}

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
  return gameObject_->GetComponentInParent<T>(includeInactive);
}
