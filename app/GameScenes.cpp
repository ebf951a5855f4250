#include "app/GameScenes.h"

#include "platform/anim/SkeletonViewer.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"

void GameScenes::RegisterAll(const AppOptions& options) {
  // The loading scene comes first in every run.
  SceneManager::Register("Loading", [] { GameObject::Create("Loading"); });
  // Anim room: --skeleton NAME [--animation ANIM] shows one character on its own.
  if (!options.skeleton.empty()) SkeletonViewer::Register(options.skeleton, options.animation);
}

std::string GameScenes::FirstScene(const AppOptions& options) {
  // Anim room: the character viewer replaces the game when asked for.
  if (!options.skeleton.empty()) return SkeletonViewer::kSceneName;
  return "Loading";
}
