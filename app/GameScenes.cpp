#include "app/GameScenes.h"

#include "equipment/InventoryController.h"
#include "platform/anim/SkeletonViewer.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/sys/Log.h"
#include "platform/ui/LayoutLoader.h"
#include "platform/ui/LayoutViewer.h"
#include "platform/ui/RectTransform.h"
#include "services/LoadingScene.h"
#include "services/SoundController.h"
#include "state/DataManager.h"
#include "ui/NoticeUIController.h"
#include "ui/UIController.h"

namespace {
void BuildScreenHub() {
  GameObject* root = GameObject::Create("UIController");
  auto* screens = root->AddComponent<UIController>();
  // The equipment screen starts hidden; its edge markers bound debris and projectiles.
  GameObject* inventoryUI = GameObject::Create("InventoryUI", root->transform());
  auto* inventory = inventoryUI->AddComponent<InventoryController>();
  inventory->CreateEdgeMarkers();
  inventoryUI->SetActive(false);
  screens->InventoryUI = inventoryUI;
  screens->InventoryController = inventory;
}

// The message box, drawn from its layout; without the layout the notice still works, unseen.
void BuildNotice() {
  GameObject* notice = LayoutLoader::Load("notice");
  if (notice == nullptr) {
    Log::Error("The notice layout is missing; notices will not be seen");
    notice = GameObject::Create("NoticeUIController");
  }
  auto* controller = notice->AddComponent<NoticeUIController>();
  if (notice->GetComponent<RectTransform>() != nullptr) controller->BindLayout();
  notice->SetActive(false);
}
}  // namespace

void GameScenes::RegisterAll(const AppOptions& options) {
  SceneManager::Register(LoadingScene::kName, [] { LoadingScene::Build(); });
  SceneManager::Register("Gameplay", [] {
    BuildScreenHub();
    GameObject::Create("SoundController")->AddComponent<SoundController>();
    GameObject::Create("DataManager")->AddComponent<DataManager>();
    BuildNotice();
  });
  // Inspection views: `--layout NAME` shows one layout, `--skeleton NAME [--animation ANIM]`
  // one character, on its own.
  if (!options.layout.empty())
    SceneManager::Register("LayoutViewer", [name = options.layout] { LayoutViewer::Build(name); });
  if (!options.skeleton.empty()) SkeletonViewer::Register(options.skeleton, options.animation);
}

std::string GameScenes::FirstScene(const AppOptions& options) {
  if (!options.layout.empty()) return "LayoutViewer";
  if (!options.skeleton.empty()) return SkeletonViewer::kSceneName;
  return LoadingScene::kName;
}
