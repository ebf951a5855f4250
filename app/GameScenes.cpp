#include "app/GameScenes.h"

#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/LayoutViewer.h"  // interface: the --layout viewer

void GameScenes::RegisterAll(const AppOptions& options) {
  // The loading scene comes first in every run.
  SceneManager::Register("Loading", [] { GameObject::Create("Loading"); });
  // --- interface: `--layout NAME` shows one layout on its own (screenshots, reviews) ---
  if (!options.layout.empty())
    SceneManager::Register("LayoutViewer", [name = options.layout] { LayoutViewer::Build(name); });
  // --- end interface ---
}

std::string GameScenes::FirstScene(const AppOptions& options) {
  if (!options.layout.empty()) return "LayoutViewer";  // interface: the --layout viewer
  return "Loading";
}
