#include "app/GameScenes.h"

#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"

void GameScenes::RegisterAll(const AppOptions&) {
  // The loading scene comes first in every run.
  SceneManager::Register("Loading", [] { GameObject::Create("Loading"); });
}

std::string GameScenes::FirstScene(const AppOptions&) { return "Loading"; }
