#pragma once
// One pool of copies of a template: idle copies on a stack (the last returned on top) and
// the count of copies made so far, which names them.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class Pool {
 public:
  Pool(std::string templateName, std::function<GameObject*()> make, int capacity);

  // An idle copy, or a new one named after the template ("T_00" ... "T_09", "T_10", ...).
  // Copies destroyed while parked are passed over.
  GameObject* Take();
  // Parks a copy unless it is already parked.
  void Put(GameObject* object);
  bool Holds(const GameObject* object) const;
  int nextId() const { return nextId_; }
  size_t idleCount() const { return inactive_.size(); }
  const std::string& templateName() const { return templateName_; }

 private:
  std::string templateName_;
  std::function<GameObject*()> make_;
  int nextId_ = 0;
  std::vector<Ref<GameObject>> inactive_;
};
