/*
 * Runs the game's start-up configuration and serves the spawns and stage counts other code asks
 * the hub for. Start launches a routine that prepares the dataset copies and remote defaults,
 * waits a frame, then checks dependencies and fetches. The result travels through a shared block:
 * FetchComplete fills it and sets its flag, and readers test dataLoaded() first. Pooled spawns all
 * go through SmartPool and may come back null. Stat lines are built by one routine per container,
 * tracked in statBuilds_ so that a newer build can replace it.
 */
#include "services/GamePlayResource.h"

#include "data/DatasetCatalog.h"
#include "data/records/RemoteGameVersion.h"
#include "platform/core/GameObject.h"
#include "platform/io/JsonRecord.h"
#include "platform/services/PlatformServices.h"
#include "platform/services/Services.h"
#include "platform/sys/Application.h"
#include "platform/sys/Clock.h"
#include "platform/sys/Log.h"
#include "platform/sys/SaturatingMath.h"
#include "services/CloneableObject.h"
#include "services/DatasetCopies.h"
#include "services/HPText.h"
#include "services/Language.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/Transform.h"
#include "platform/ui/Text.h"
#include "tools/SmartPool.h"

namespace {
// The offset is the one in force at that instant, not the present one, which matters across a
// daylight-saving change.
std::string LocalTimeText(int64_t millis) {
  return Clock::ToLocal(millis).ToIso8601(Clock::LocalOffsetMinutes(millis));
}

// The callback holds its own share of the block, so a late completion can still write to it after
// the hub is gone. The remote is a plain pointer and must outlive the fetch.
void StartFetch(RemoteConfig* remote, std::shared_ptr<FetchedDatasetTexts> texts) {
  Log::Info("Fetching data...");
  remote->Fetch(0, [remote, texts](RemoteConfig::TaskState state) {
    GamePlayResource::FetchComplete(*remote, *texts, state);
  });
}
}  // namespace

GamePlayResource::GamePlayResource() = default;

void GamePlayResource::Awake() {
  Singleton<GamePlayResource>::Awake();
  EquipmentSpriteLoader = std::make_unique<SpriteLoader>("equipment");
  IconEquipmentSpriteLoader = std::make_unique<SpriteLoader>("icon_equipment");
  GameObject::DontDestroyOnLoad(gameObject());
  Language::ChangeLanguage(Languages::en);
}

void GamePlayResource::Start() { StartRoutine(IStart()); }

Routine GamePlayResource::IStart() {
  Application::SetTargetFrameRate(60);
  // Runs before the fetch, so the remote configuration has its defaults whatever the fetch brings.
  InitData();
  co_await NextFrame();
  CheckDependencies();
}

// ---- stage counts ----

int GamePlayResource::GetStartStage(int checkpoint) const {
  // Adds up the checkpoints before this one. With 10, 12 and 8 stages, checkpoint 3 gives 22 and
  // checkpoint 1 or lower gives 0; one past the table, such as 9, gives the full 30.
  int stages = 0;
  for (int i = 0; i < checkpoint - 1 && i < static_cast<int>(DataLevelNew.size()); ++i)
    stages += static_cast<int>(DataLevelNew[static_cast<size_t>(i)].stage.size());
  return stages;
}

int GamePlayResource::TotalStage() const {
  int stages = 0;
  for (const ::DataLevelNew& level : DataLevelNew) stages += static_cast<int>(level.stage.size());
  return stages;
}

int GamePlayResource::GetTotalStageInCheckpoint(int checkpoint) const {
  if (checkpoint < 1 || checkpoint > static_cast<int>(DataLevelNew.size())) {
    Log::Error(Log::Line("GetTotalStageInCheckpoint: checkpoint ", checkpoint, " is not in the level table (",
                         DataLevelNew.size(), " checkpoints)"));
    return 0;
  }
  return static_cast<int>(DataLevelNew[static_cast<size_t>(checkpoint - 1)].stage.size());
}

int GamePlayResource::GetMaxLevelByRank(Rarity rarity) {
  // Rarity value 0 gives 10 and value 4 gives 50; the saturating steps keep an outlandish value
  // from overflowing.
  return SaturatingMath::Add(SaturatingMath::Mul(static_cast<int>(rarity), 10), 10);
}

// ---- pooled spawns ----

void GamePlayResource::SpawnHpText(const std::string& text, Color colour, Vec2 scale, Vec2 position) {
  GameObject* canvas = Canvas.Get();
  if (FlyTextPrefab == nullptr || canvas == nullptr) {
    Log::Warning(Log::Line("SpawnHpText \"", text, "\": ", FlyTextPrefab == nullptr ? "no floating-text template" : "no canvas yet",
                           "; nothing shown"));
    return;
  }
  GameObject* go = SmartPool::Instance()->Spawn(*FlyTextPrefab, position, transform()->rotation());
  if (go == nullptr) return;
  go->transform()->SetParent(canvas->transform(), true);
  HPText* hpText = go->GetComponent<HPText>();
  if (hpText == nullptr) return;
  hpText->SetColor(colour);
  hpText->SetText(text);
  hpText->SetScale(scale);
}

// ---- stat lines ----

void GamePlayResource::UpdateStats(Transform* container, std::vector<StatLineText> lines, const GameObject* lineTemplate,
                                   float secondsBetween) {
  if (container == nullptr) return;
  // The map is keyed by object id rather than by pointer, so an entry may outlast its container
  // without anything dangling.
  const ObjectId key = container->gameObject()->id();
  if (auto it = statBuilds_.find(key); it != statBuilds_.end()) {
    // Without this stop, two builds would add their lines to the same panel.
    StopRoutine(it->second);
    statBuilds_.erase(it);
  }
  // Drop the entries of containers that are gone (their routines died with nothing to add).
  std::erase_if(statBuilds_, [this](const auto& entry) { return !RoutineScheduler::IsRunning(entry.second); });
  // The routine runs on after this call returns, so it takes the lines by value and holds Refs
  // that show when an object is gone. The const_cast only suits the Ref's type; the template is
  // passed on as const.
  const RoutineHandle handle = StartRoutine(IUpdateStats(Ref<Transform>(container), std::move(lines),
                                                        Ref<GameObject>(const_cast<GameObject*>(lineTemplate)),
                                                        secondsBetween));
  if (handle) statBuilds_[key] = handle;
}

bool GamePlayResource::IsBuildingStats(const Transform* container) const {
  if (container == nullptr) return false;
  const auto it = statBuilds_.find(container->gameObject()->id());
  // A finished build keeps its entry until a later UpdateStats clears it, so finding one is not
  // enough.
  return it != statBuilds_.end() && RoutineScheduler::IsRunning(it->second);
}

Routine GamePlayResource::IUpdateStats(Ref<Transform> container, std::vector<StatLineText> lines,
                                       Ref<GameObject> lineTemplate, float secondsBetween) {
  if (Transform* c = container.Get()) {
    // Walks a copy of the child list, so destroying lines cannot disturb the loop.
    for (Transform* line : std::vector<Transform*>(c->children())) Object::Destroy(line->gameObject());
  }
  co_await NextFrame();
  for (const StatLineText& line : lines) {
    // Looked up again for each line, since the panel may be destroyed during a wait; the build
    // then ends. A lost template does not end it: AddStatText warns and the loop goes on.
    Transform* c = container.Get();
    if (c == nullptr) co_return;
    AddStatText(lineTemplate.Get(), c, line.text);
    if (line.waitAfter) co_await WaitSeconds(secondsBetween);
  }
}

GameObject* GamePlayResource::AddStatText(const GameObject* lineTemplate, Transform* container, const std::string& text) {
  if (lineTemplate == nullptr || container == nullptr) {
    Log::Warning("AddStatText \"" + text + "\": " + (lineTemplate == nullptr ? "no line template" : "no container"));
    return nullptr;
  }
  GameObject* go = SmartPool::Instance()->Spawn(lineTemplate, Vec2{}, 0.f);
  if (go == nullptr) return nullptr;
  go->transform()->SetParent(container, false);
  // Sets the scale afresh, whatever the copy's last use or the new parent left on it.
  go->transform()->SetLocalScale({1, 1});
  if (::Text* label = go->GetComponentInChildren<::Text>(true)) label->SetText(text);
  return go;
}

Rigidbody2D* GamePlayResource::SpawnCloneable(std::shared_ptr<Sprite> sprite, Vec2 position, float rotation,
                                              Vec2 scale, float speed) {
  if (CloneablePrefab == nullptr) {
    Log::Error("SpawnCloneable: no debris template");
    return nullptr;
  }
  GameObject* go = SmartPool::Instance()->Spawn(*CloneablePrefab, position, rotation);
  CloneableObject* debris = go != nullptr ? go->GetComponent<CloneableObject>() : nullptr;
  if (debris == nullptr) return nullptr;
  // CloneableObject's Awake switches a new copy off; its Spawn sets sprite and pose, stops old
  // motion and switches it on. The result is null when the copy has no body.
  return debris->Spawn(std::move(sprite), position, rotation, scale, speed);
}

// ---- start-up and the remote configuration ----

void GamePlayResource::InitData() {
  DatasetCopies::Prepare(Application::version());
  Services::Get().Remote().SetDefaults(DatasetCopies::RemoteDefaults());
}

void GamePlayResource::CheckDependencies() {
  RemoteConfig* remote = &Services::Get().Remote();
  // A local copy lets the callback capture the block without capturing the hub itself.
  std::shared_ptr<FetchedDatasetTexts> texts = fetched_;
  remote->CheckAndFixDependencies([remote, texts](RemoteConfig::DependencyStatus status) {
    // A bad status is only logged; the fetch starts either way and FetchComplete judges its
    // outcome.
    if (status != RemoteConfig::DependencyStatus::Available)
      Log::Error(Log::Line("Could not resolve all remote configuration dependencies: ", RemoteConfig::Name(status)));
    StartFetch(remote, texts);
  });
}

// Skips the dependency check and fills the same block as the start-up fetch.
void GamePlayResource::FetchDataAsync() { StartFetch(&Services::Get().Remote(), fetched_); }

void GamePlayResource::FetchComplete(RemoteConfig& remote, FetchedDatasetTexts& texts,
                                     RemoteConfig::TaskState state) {
  using TaskState = RemoteConfig::TaskState;
  using Status = RemoteConfig::LastFetchStatus;
  Log::Info("Fetching data...FetchComplete");
  const RemoteConfig::FetchInfo info = remote.Info();
  // The task's state only chooses the log line; the switch on info.status below decides whether
  // the data is used.
  if (state == TaskState::Cancelled) {
    Log::Info("Fetch canceled.");
  } else if (state == TaskState::Faulted) {
    Log::Info("Fetch encountered an error.");
  } else if (info.status == Status::Success) {
    // Only a fetch that did succeed says so.
    Log::Info("Fetch completed successfully!");
  }

  // Every case but Success returns with the flag untouched, so this call publishes nothing.
  switch (info.status) {
    case Status::Pending:
      Log::Info("Latest Fetch call still pending.");
      return;
    case Status::Failure:
      if (info.failureReason == RemoteConfig::FetchFailureReason::Throttled)
        Log::Info("Fetch throttled until " + LocalTimeText(info.throttledEndMillis));
      else if (info.failureReason == RemoteConfig::FetchFailureReason::Error)
        Log::Info("Fetch failed for unknown reason");
      return;
    case Status::None:
      return;
    case Status::Success:
      break;
  }

  // Must come before the GetValue calls below, so that they read the values just fetched.
  remote.Activate();
  Log::Info(Log::Line("Remote data loaded and ready (last fetch time ", LocalTimeText(info.fetchTimeMillis), ")."));

  // Only a configuration that carries its game version is let through.
  RemoteGameVersion version;
  std::string why;
  // Parsing serves purely as a gate: the version's contents are not used afterwards, and a failure
  // leaves the block unfilled.
  if (!JsonRecord::Parse(remote.GetValue("VersionGame"), version, &why)) {
    Log::Warning("Remote configuration without a usable VersionGame (" + why + "); the stored copies will be used");
    return;
  }
  for (const DatasetInfo& dataset : DatasetCatalog::All())
    texts.Text(dataset.id) = remote.GetValue(dataset.remoteKey);
  // Has to stay after the loop: set earlier, it would let the main thread read a text while it is
  // still being written.
  texts.dataLoaded.store(true, std::memory_order_release);
}
