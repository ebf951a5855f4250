#pragma once
// A loaded scene: its name and its root objects in creation order. The engine always has
// the active scene and the scene of objects that survive loads.
#include <string>
#include <vector>

class GameObject;

class Scene {
 public:
  explicit Scene(std::string name) : name_(std::move(name)) {}
  const std::string& name() const { return name_; }
  const std::vector<GameObject*>& roots() const { return roots_; }
  bool isLoaded() const { return loaded_; }

 private:
  friend class SceneManager;
  friend class GameObject;
  friend class Transform;
  friend class ObjectLifetime;
  void AddRoot(GameObject* go);
  void RemoveRoot(GameObject* go);

  std::string name_;
  std::vector<GameObject*> roots_;
  bool loaded_ = true;
};
