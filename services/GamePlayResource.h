#pragma once
// The configuration hub: made in the loading scene, kept across every scene load. Holds the
// fifteen parsed balance datasets (under their own names, through Datasets), the templates
// and sprite lists that several subsystems spawn from, the equipment sprite loaders and the
// application-start flag; answers the stage counts of the level dataset; spawns floating
// texts and flying debris through the pool; and starts the remote configuration.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/Datasets.h"
#include "data/enums/Rarity.h"
#include "platform/core/Color.h"
#include "platform/core/ObjectId.h"
#include "platform/core/Ref.h"
#include "platform/core/Singleton.h"
#include "platform/core/Template.h"
#include "platform/core/Vec2.h"
#include "platform/services/RemoteConfig.h"
#include "services/FetchedDatasetTexts.h"
#include "services/SpriteLoader.h"
#include "services/StatLineText.h"

class Sprite;
class Rigidbody2D;
class Transform;

class GamePlayResource : public Singleton<GamePlayResource>, public Datasets {
 public:
  GamePlayResource();

  // Templates several subsystems spawn from; registered by name (Templates), so they stay
  // valid after the loading scene is gone. Null until the subsystem that owns one sets it.
  const Template* WeaponPrefab = nullptr;
  const Template* EnemyWeaponPrefab = nullptr;
  const Template* BloodPrefab = nullptr;
  const Template* Blood2Prefab = nullptr;
  const Template* EnemyWeaponClonePrefab = nullptr;
  const Template* CloneablePrefab = nullptr;  // flying debris, carries a CloneableObject
  const Template* ShieldSparkPrefab = nullptr;
  const Template* FlyTextPrefab = nullptr;  // floating text, carries an HPText and a FlyText
  const Template* CoinGemPrefab = nullptr;
  const Template* ItemInventoryPrefab = nullptr;
  const Template* ExplosionPrefab = nullptr;
  const Template* TrailPrefab = nullptr;
  const Template* Boss1ShieldBImpact = nullptr;
  const Template* Boss1Bullet = nullptr;
  const Template* Boss1Blast = nullptr;
  const Template* MageBlast = nullptr;
  const Template* HeadBloodPrefab = nullptr;
  const Template* HeadBlood2Prefab = nullptr;

  std::unique_ptr<SpriteLoader> EquipmentSpriteLoader;      // "equipment": parts worn and thrown
  std::unique_ptr<SpriteLoader> IconEquipmentSpriteLoader;  // "icon_equipment": item icons by ID

  // Parent of floating texts; the battle entry sets it before the first text can appear.
  Ref<GameObject> Canvas;
  float shiftProjectile = 0.1f;
  float aimTimePer = 0.05f;

  std::vector<const Template*> ListGachaItem;               // by GachaItemType
  std::vector<std::shared_ptr<Sprite>> ItemCategorySprite;  // by Category
  std::vector<std::shared_ptr<Sprite>> ItemRankSprite;      // by Rarity
  std::vector<std::shared_ptr<Sprite>> ItemMaterialSprite;  // by Category

  const Template* FreezeEffect = nullptr;
  const Template* FireEffect = nullptr;
  const Template* LightningEffect = nullptr;
  const Template* FreezeBlast = nullptr;
  const Template* FireBlast = nullptr;
  const Template* LightningBlast = nullptr;
  const Template* FreezeHit = nullptr;
  const Template* FireHit = nullptr;
  const Template* HPDefPrefab = nullptr;

  // True from the application's start until a screen clears it; survives scene reloads.
  bool IsFirstTime = true;

  // Set once the fetched texts are in place (acquire: the texts may be read after it).
  bool dataLoaded() const { return fetched_->dataLoaded.load(std::memory_order_acquire); }
  // The fetched texts; read them only after dataLoaded() was seen true.
  FetchedDatasetTexts& fetchedTexts() { return *fetched_; }

  void Awake() override;
  void Start() override;

  // Stage counts over the level dataset (checkpoints are 1-based). A checkpoint beyond the
  // list counts as having no stages (logged).
  int GetStartStage(int checkpoint) const;
  int TotalStage() const;
  int GetTotalStageInCheckpoint(int checkpoint) const;
  // The highest level an item of that rarity can reach: 10, 20, 30, 40, 50.
  static int GetMaxLevelByRank(Rarity rarity);

  // A floating text from the pool at `position`, under Canvas, coloured, worded and scaled.
  void SpawnHpText(const std::string& text, Color colour, Vec2 scale, Vec2 position);
  // Flying debris from the pool showing `sprite`; returns its body for the caller to push.
  Rigidbody2D* SpawnCloneable(std::shared_ptr<Sprite> sprite, Vec2 position, float rotation, Vec2 scale,
                              float speed);

  // The stat lines of an item panel, built one at a time on this hub (so the build outlives
  // a closing popup): the container's old lines are destroyed, a frame passes, then each
  // line is spawned from `lineTemplate` (a scene object kept hidden) through the pool, with
  // `secondsBetween` of scaled time after each line that asks for a wait (at 0 s, the next
  // frame). One build runs per container: a new one stops the previous one first.
  void UpdateStats(Transform* container, std::vector<StatLineText> lines, const GameObject* lineTemplate,
                   float secondsBetween);
  // One line: a pooled copy of the template under the container, its first text set.
  static GameObject* AddStatText(const GameObject* lineTemplate, Transform* container, const std::string& text);
  // Whether a build is still adding lines to the container (tests, inspection).
  bool IsBuildingStats(const Transform* container) const;

  // Start-up: the dataset copies and the remote defaults; then the prerequisite check and
  // one fetch, whose completion fills fetchedTexts() and sets dataLoaded.
  void InitData();
  void CheckDependencies();
  void FetchDataAsync();

  // The fetch's completion (runs on the remote configuration's worker): logs the outcome,
  // and on success activates the values and, when "VersionGame" parses, copies the fifteen
  // texts into the block and sets its flag last. Touches nothing but `texts` and `remote`.
  static void FetchComplete(RemoteConfig& remote, FetchedDatasetTexts& texts, RemoteConfig::TaskState state);

 private:
  Routine IStart();
  Routine IUpdateStats(Ref<Transform> container, std::vector<StatLineText> lines, Ref<GameObject> lineTemplate,
                       float secondsBetween);

  std::shared_ptr<FetchedDatasetTexts> fetched_ = std::make_shared<FetchedDatasetTexts>();
  std::unordered_map<ObjectId, RoutineHandle> statBuilds_;  // by container
};
