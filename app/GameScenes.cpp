#include "app/GameScenes.h"

#include "platform/anim/SkeletonViewer.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/LayoutViewer.h"
#include "platform/ui/Screens.h"
#include "services/Battlefield.h"
#include "services/LoadingScene.h"
#include "services/MatchWidth.h"
#include "services/NotificationController.h"
#include "services/SoundController.h"
#include "state/DataManager.h"
#include "ui/CurrencyUIController.h"
#include "ui/HeroDisplay.h"
#include "ui/NoticeUIController.h"
#include "ui/TutorialUIController.h"
#include "ui/UIController.h"
#include "ui/equipment/InventoryController.h"

namespace {
// The screen hub is the interface canvas of the scene; the screens load under it and share
// its canvas scaler. The equipment screen starts hidden; its edge markers bound debris and
// projectiles.
void BuildScreenHub(GameObject* camera, GameObject* hero) {
  UIController* screens = Screens::Load<UIController>();
  Transform* canvas = screens->transform();
  GameObject* inventoryUI = GameObject::Create("InventoryUI", canvas);
  auto* inventory = inventoryUI->AddComponent<InventoryController>();
  inventory->CreateEdgeMarkers();
  inventoryUI->SetActive(false);
  screens->InventoryUI = inventoryUI;
  screens->InventoryController = inventory;
  screens->CurrencyUIController = Screens::Load<CurrencyUIController>(canvas);
  screens->TutorialUIController = Screens::Load<TutorialUIController>(canvas);
  screens->Camera = camera->GetComponent<Camera>();
  screens->MatchWidth = camera->GetComponent<MatchWidth>();
  screens->PlayerTransform = hero->transform();
}

// The hero stands at the left of the battlefield; the menu looks at him.
GameObject* BuildHero() {
  GameObject* hero = GameObject::Create("Player");
  hero->transform()->SetPosition({-8.f, Battlefield::kGroundTop});
  hero->AddComponent<HeroDisplay>();
  return hero;
}
}  // namespace

void GameScenes::RegisterAll(const AppOptions& options) {
  SceneManager::Register(LoadingScene::kName, [] { LoadingScene::Build(); });
  SceneManager::Register("Gameplay", [] {
    // The menu's view of the battlefield: 10 units across around the hero; the battle entry
    // widens it to 24 centred on the origin.
    GameObject* camera = Battlefield::BuildCamera(Battlefield::kMenuView, Battlefield::kMenuWidth);
    Battlefield::BuildBackdrop();
    GameObject* hero = BuildHero();
    BuildScreenHub(camera, hero);
    GameObject::Create("SoundController")->AddComponent<SoundController>();
    GameObject::Create("DataManager")->AddComponent<DataManager>();
    GameObject::Create("NotificationController")->AddComponent<NotificationController>();
    UIController::Instance()->NoticeUIController = Screens::Load<NoticeUIController>();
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
