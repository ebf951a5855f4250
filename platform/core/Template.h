#pragma once
// A template ("prefab"): a named factory that builds a GameObject hierarchy. Instantiate it
// through GameObject::Instantiate; pools key their copies by template.
#include <functional>
#include <string>

class GameObject;

class Template {
 public:
  using Factory = std::function<GameObject*()>;
  Template(std::string name, Factory factory) : name_(std::move(name)), factory_(std::move(factory)) {}
  const std::string& name() const { return name_; }
  // Builds a fresh hierarchy (callers go through GameObject::Instantiate, which wakes it).
  GameObject* Build() const { return factory_ ? factory_() : nullptr; }

 private:
  std::string name_;
  Factory factory_;
};
