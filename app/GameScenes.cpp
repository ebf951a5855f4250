#include "app/GameScenes.h"

#include "equipment/InventoryController.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Screen.h"
#include "services/LoadingScene.h"
#include "services/SoundController.h"
#include "ui/UIController.h"

namespace {
// World units across the screen during a battle (the battle camera's width).
constexpr float kBattleSceneWidth = 24.0f;

void BuildScreenHub() {
  GameObject* root = GameObject::Create("UIController");
  auto* screens = root->AddComponent<UIController>();
  // The equipment screen starts hidden; its edge markers bound debris and projectiles.
  GameObject* inventoryUI = GameObject::Create("InventoryUI", root->transform());
  auto* inventory = inventoryUI->AddComponent<InventoryController>();
  const float halfWidth = kBattleSceneWidth / 2;
  const float aspect = Screen::width() > 0 ? static_cast<float>(Screen::height()) / Screen::width() : 9.0f / 16.0f;
  inventory->CreateEdgeMarkers(halfWidth, halfWidth * aspect);
  inventoryUI->SetActive(false);
  screens->InventoryUI = inventoryUI;
  screens->InventoryController = inventory;
}
}  // namespace

void GameScenes::RegisterAll(const AppOptions&) {
  SceneManager::Register(LoadingScene::kName, [] { LoadingScene::Build(); });
  SceneManager::Register("Gameplay", [] {
    BuildScreenHub();
    GameObject::Create("SoundController")->AddComponent<SoundController>();
  });
}

std::string GameScenes::FirstScene(const AppOptions&) { return LoadingScene::kName; }
