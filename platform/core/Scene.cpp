/*
 * Appends and removes scene roots, keeping their order; removing an absent root does nothing.
 */
#include "platform/core/Scene.h"

#include <algorithm>

void Scene::AddRoot(GameObject* go) { roots_.push_back(go); }

void Scene::RemoveRoot(GameObject* go) {
  auto it = std::find(roots_.begin(), roots_.end(), go);
  if (it != roots_.end()) roots_.erase(it);
}
