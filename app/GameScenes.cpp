#include "app/GameScenes.h"

#include "battle/GameplayController.h"
#include "battle/HeroBuilder.h"
#include "battle/enemies/EnemyTemplates.h"
#include "battle/enemies/SpawnPoint.h"
#include "battle/enemies/SpawnPointController.h"
#include "platform/anim/SkeletonViewer.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/LayoutViewer.h"
#include "platform/ui/Screens.h"
#include "services/LoadingScene.h"
#include "services/NotificationController.h"
#include "services/SoundController.h"
#include "state/AdsManager.h"
#include "state/DataManager.h"
#include "ui/NoticeUIController.h"
#include "ui/UIController.h"
#include "ui/equipment/InventoryController.h"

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

// The battlefield the main scene looks at: the camera (24 units across, as the play area's
// edge markers assume) and the layered backdrop, laid out on the 1920 x 1080 reference at
// 1.25 world units per 100 reference pixels.
void BuildBattlefield() {
  GameObject* camera = GameObject::Create("Main Camera");
  camera->tag = Camera::kMainTag;
  camera->AddComponent<Camera>()->orthographicSize = 6.75f;
  struct Layer {
    const char* name;
    const char* sprite;
    float topPixels;     // top edge, pixels from the top of the reference screen
    float heightPixels;
  };
  const Layer layers[] = {
      {"Sky", "sprites/battle/bg_sky.svg", 0, 1080},
      {"HillsFar", "sprites/battle/bg_hills_far.svg", 300, 540},
      {"HillsNear", "sprites/battle/bg_hills_near.svg", 560, 420},
      {"Ground", "sprites/battle/bg_ground.svg", 840, 240},
  };
  constexpr float kScale = 1.25f;
  GameObject* backdrop = GameObject::Create("Battlefield");
  int order = 0;
  for (const Layer& layer : layers) {
    GameObject* go = GameObject::Create(layer.name, backdrop->transform());
    const float centreFromTop = layer.topPixels + layer.heightPixels / 2;
    go->transform()->SetLocalPosition({0, (540.0f - centreFromTop) / 100.0f * kScale});
    go->transform()->SetLocalScale({kScale, kScale});
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->sprite = Sprite::LoadAsset(layer.sprite);
    sr->SetSortingLayerName("Background");
    sr->sortingOrder = order++;
  }
}

// The battle on the battlefield (world units; the ground's top is at y -3.75, the hero
// stands at the left): the driver with its marker points, the hero with his aim surface, and the
// spawner with its slots, six near and twelve far, enough for a final wave's sixteen and
// the boss's minions.
void BuildBattle() {
  constexpr float kGround = -3.75f;
  const auto point = [](const char* name, Transform* parent, Vec2 at) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetPosition(at);
    return go;
  };
  GameObject* driverRoot = GameObject::Create("GameplayController");
  auto* driver = driverRoot->AddComponent<GameplayController>();
  driver->MeleeSpawnPos = point("MeleeSpawnPos", driverRoot->transform(), {13.f, kGround})->transform();
  driver->PosMiniBossTop = point("PosMiniBossTop", driverRoot->transform(), {5.f, 1.f});
  driver->PosMiniBossBot = point("PosMiniBossBot", driverRoot->transform(), {9.5f, -2.5f});

  HeroBuilder::Build({-8.f, kGround});

  GameObject* spawnerRoot = GameObject::Create("SpawnPointController");
  int index = 0;
  const auto slot = [&](Vec2 at, bool isNear) {
    GameObject* go = point(("SpawnPoint" + std::to_string(index++)).c_str(), spawnerRoot->transform(), at);
    go->AddComponent<SpawnPoint>()->isNear = isNear;
  };
  for (float x : {1.f, 2.5f, 4.f})
    for (float y : {-3.4f, -4.2f}) slot({x, y}, true);
  for (float x : {5.5f, 7.f, 8.5f, 10.f})
    for (float y : {-3.2f, -3.75f, -4.3f}) slot({x, y}, false);
  auto* spawner = spawnerRoot->AddComponent<SpawnPointController>();
  EnemyTemplates::Assign(*spawner);
  spawner->MinX = point("MinX", spawnerRoot->transform(), {4.f, kGround})->transform();
  spawner->MaxX = point("MaxX", spawnerRoot->transform(), {10.5f, kGround})->transform();
  spawner->MinY = point("MinY", spawnerRoot->transform(), {7.f, -4.4f})->transform();
  spawner->MaxY = point("MaxY", spawnerRoot->transform(), {7.f, -3.f})->transform();
}
}  // namespace

void GameScenes::RegisterAll(const AppOptions& options) {
  SceneManager::Register(LoadingScene::kName, [] { LoadingScene::Build(); });
  SceneManager::Register("Gameplay", [] {
    BuildBattlefield();
    BuildScreenHub();
    BuildBattle();
    GameObject::Create("SoundController")->AddComponent<SoundController>();
    GameObject::Create("DataManager")->AddComponent<DataManager>();
    GameObject::Create("AdsManager")->AddComponent<AdsManager>();
    GameObject::Create("NotificationController")->AddComponent<NotificationController>();
    Screens::Load<NoticeUIController>();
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
