#include "app/GameScenes.h"

#include "app/AutoPlayer.h"
#include "battle/GameplayController.h"
#include "battle/HeroBuilder.h"
#include "battle/PlayerController.h"
#include "battle/enemies/EnemyTemplates.h"
#include "battle/enemies/SpawnPoint.h"
#include "battle/enemies/SpawnPointController.h"
#include "platform/anim/SkeletonViewer.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/Animator.h"
#include "platform/ui/LayoutViewer.h"
#include "platform/ui/Screens.h"
#include "services/Battlefield.h"
#include "services/GamePlayResource.h"
#include "services/LoadingScene.h"
#include "services/MatchWidth.h"
#include "services/NotificationController.h"
#include "services/SoundController.h"
#include "state/AdsManager.h"
#include "state/DataManager.h"
#include "ui/CampaignUIController.h"
#include "ui/CurrencyUIController.h"
#include "ui/HeroDisplay.h"
#include "ui/LevelSelectController.h"
#include "ui/NoticeUIController.h"
#include "ui/LoadingUIController.h"
#include "ui/RewardStageUIController.h"
#include "ui/RewardUIController.h"
#include "ui/SettingUIController.h"
#include "ui/TutorialController.h"
#include "ui/TutorialUIController.h"
#include "ui/UIButton.h"
#include "ui/UIController.h"
#include "ui/battle/BattleRewardsHub.h"
#include "ui/battle/GameOverUIController.h"
#include "ui/battle/PauseUIController.h"
#include "ui/battle/ReviveUIController.h"
#include "ui/battle/GachaponController.h"
#include "ui/battle/SlotMachineUIController.h"
#include "ui/equipment/BuySkillUIController.h"
#include "ui/equipment/InventoryController.h"
#include "ui/store/BlackMarketUIController.h"
#include "ui/equipment/EvolveUIController.h"
#include "ui/equipment/InventoryController.h"
#include "ui/equipment/ItemDetailController.h"
#include "ui/equipment/ItemInventoryPrefab.h"
#include "ui/equipment/PieceUIButton.h"
#include "ui/store/BuyGemUIController.h"
#include "ui/store/BuyStaminaUIController.h"
#include "ui/store/DailyQuestNoti.h"
#include "ui/store/DailyQuestUIController.h"
#include "ui/store/DailyRewardUIController.h"
#include "ui/store/UseGemUIController.h"
#include "ui/store/ShopUIController.h"
#include "ui/store/LuckySpinUIController.h"
#include "ui/store/PiggyBankUIController.h"
#include "ui/store/RateUIController.h"
#include "ui/store/StarterPackUIController.h"

namespace {
// The screen hub is the interface canvas of the scene; the screens load under it and share
// its canvas scaler. The equipment screen starts hidden; its edge markers (world points of
// their own, off the canvas) bound debris and projectiles.
UIController* BuildScreenHub(GameObject* camera, GameObject* hero) {
  UIController* screens = Screens::Load<UIController>();
  Transform* canvas = screens->transform();
  // What a dying enemy hands the screens: its reward icons, the coin counter, the skill slots.
  screens->gameObject()->AddComponent<BattleRewardsHub>();
  GamePlayResource::Instance()->ItemInventoryPrefab = &ItemInventoryPrefab::Prefab();
  auto* inventory = Screens::Load<InventoryController>(canvas);
  inventory->CreateEdgeMarkers();
  screens->InventoryUI = inventory->gameObject();
  screens->InventoryController = inventory;
  screens->ItemDetailController = Screens::Load<ItemDetailController>(canvas);
  screens->EvolveUIController = Screens::Load<EvolveUIController>(canvas);
  // The shop before the currency bar, which stays over it.
  screens->ShopUIController = Screens::Load<ShopUIController>(canvas);
  if (Transform* pieces = screens->ShopUIController->transform()->Find("Pages/Viewport/Content/Page4"))
    PieceUIButton::PlaceOn(*pieces);
  screens->CurrencyUIController = Screens::Load<CurrencyUIController>(canvas);
  screens->TutorialUIController = Screens::Load<TutorialUIController>(canvas);
  // The chapter carousel is part of the main menu; the ladder button it badges is the hub's.
  if (GameObject* menu = screens->MainMenuUI.Get()) {
    auto* carousel = Screens::Load<LevelSelectController>(menu->transform());
    if (UIButton* ladder = screens->btnStageReward.Get())
      if (Transform* plate = ladder->transform()->Find("Plate")) carousel->RewardAnim = plate->GetComponent<Animator>();
    screens->LevelSelectController = carousel;
  }
  screens->CampaignUIController = Screens::Load<CampaignUIController>(canvas);
  screens->TutorialController = Screens::Load<TutorialController>(canvas);
  screens->SettingUIController = Screens::Load<SettingUIController>(canvas);
  screens->RewardStageUIController = Screens::Load<RewardStageUIController>(canvas);
  screens->RewardUIController = Screens::Load<RewardUIController>(canvas);
  // The battle's end and its pause, hidden until the battle opens them.
  screens->PauseUIController = Screens::Load<PauseUIController>(canvas);
  screens->ReviveUIController = Screens::Load<ReviveUIController>(canvas);
  screens->GameOverUIController = Screens::Load<GameOverUIController>(canvas);
  // The currency dialogs, hidden until a shortage opens them.
  screens->BuyStaminaUIController = Screens::Load<BuyStaminaUIController>(canvas);
  screens->UseGemUIController = Screens::Load<UseGemUIController>(canvas);
  screens->BuyGemUIController = Screens::Load<BuyGemUIController>(canvas);
  // The daily events, and the toast of a finished quest over them.
  screens->DailyQuestUIController = Screens::Load<DailyQuestUIController>(canvas);
  screens->DailyRewardUIController = Screens::Load<DailyRewardUIController>(canvas);
  screens->BlackMarketUIController = Screens::Load<BlackMarketUIController>(canvas);
  Screens::Load<DailyQuestNoti>(canvas);
  // The offers: boost packs, lucky wheel, piggy bank and the rating prompt.
  screens->StarterPackUIController = Screens::Load<StarterPackUIController>(canvas);
  screens->LuckySpinUIController = Screens::Load<LuckySpinUIController>(canvas);
  screens->PiggyBankUIController = Screens::Load<PiggyBankUIController>(canvas);
  screens->RateUIController = Screens::Load<RateUIController>(canvas);
  // The battle's screens between and during stages: the slot machine and the skill popup.
  screens->SlotMachineUIController = Screens::Load<SlotMachineUIController>(canvas);
  screens->BuySkillUIController = Screens::Load<BuySkillUIController>(canvas);
  // The reward wheel, the checkpoint's last break.
  screens->GachaponController = Screens::Load<GachaponController>(canvas);
  screens->GachaUI = screens->GachaponController->gameObject();
  screens->Camera = camera->GetComponent<Camera>();
  screens->MatchWidth = camera->GetComponent<MatchWidth>();
  screens->PlayerTransform = hero->transform();
  return screens;
}


// The battle on the battlefield (world units; the ground's top is at y -3.75, the hero
// stands at the left): the driver with its marker points, the hero with his aim surface, and the
// spawner with its slots, six near and twelve far, enough for a final wave's sixteen and
// the boss's minions. The hero, who the menu shows, comes back.
GameObject* BuildBattle() {
  constexpr float kGround = Battlefield::kGroundTop;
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

  // The hero's menu look (HeroOutfit) rides on the object the battle builds for him.
  GameObject* hero = HeroBuilder::Build({-8.f, kGround})->gameObject();
  hero->AddComponent<HeroDisplay>();

  GameObject* spawnerRoot = GameObject::Create("SpawnPointController");
  int index = 0;
  const auto slot = [&](Vec2 at, bool isNear) {
    GameObject* go = point(("SpawnPoint" + std::to_string(index++)).c_str(), spawnerRoot->transform(), at);
    go->AddComponent<SpawnPoint>()->isNear = isNear;
  };
  for (float x : {1.f, 2.5f, 4.f})
    for (float y : {-3.4f, -4.2f}) slot({x, y}, true);
  // The last column leaves a spearman's drawn-back spear inside the right edge.
  for (float x : {5.f, 6.5f, 8.f, 9.5f})
    for (float y : {-3.2f, -3.75f, -4.3f}) slot({x, y}, false);
  auto* spawner = spawnerRoot->AddComponent<SpawnPointController>();
  EnemyTemplates::Assign(*spawner);
  spawner->MinX = point("MinX", spawnerRoot->transform(), {4.f, kGround})->transform();
  spawner->MaxX = point("MaxX", spawnerRoot->transform(), {10.5f, kGround})->transform();
  spawner->MinY = point("MinY", spawnerRoot->transform(), {7.f, -4.4f})->transform();
  spawner->MaxY = point("MaxY", spawnerRoot->transform(), {7.f, -3.f})->transform();
  return hero;
}
}  // namespace

void GameScenes::RegisterAll(const AppOptions& options) {
  SceneManager::Register(LoadingScene::kName, [] { LoadingScene::Build(); });
  SceneManager::Register("Gameplay", [autoplay = options.autoplay] {
    // The menu's view of the battlefield: 10 units across around the hero; the battle entry
    // widens it to 24 centred on the origin.
    GameObject* camera =
        Battlefield::BuildCamera(Battlefield::kMenuView, Battlefield::kMenuWidth);
    Battlefield::BuildBackdrop();
    GameObject* hero = BuildBattle();
    UIController* screens = BuildScreenHub(camera, hero);
    GameObject::Create("SoundController")->AddComponent<SoundController>();
    GameObject::Create("DataManager")->AddComponent<DataManager>();
    GameObject::Create("AdsManager")->AddComponent<AdsManager>();
    GameObject::Create("NotificationController")->AddComponent<NotificationController>();
    screens->NoticeUIController = Screens::Load<NoticeUIController>();
    screens->LoadingUIController = Screens::Load<LoadingUIController>();
    // The bot stays out of the scene's searches and the scripts' widget paths.
    if (autoplay) {
      GameObject* bot = GameObject::Create("AutoPlayer");
      bot->hideFlags = HideFlags::HideAndDontSave;
      bot->AddComponent<AutoPlayer>();
    }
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
