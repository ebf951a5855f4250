// Whole battles stepped headless: the game boots on virtual time and enters, in turn, the
// heaviest built-in stage (most enemies, then the largest wave), the last stage of
// checkpoint 15 (its miniboss) and the last stage of checkpoint 20 (the boss). Soldiers come
// on their skeletons, walk in, strike and shoot at a hero kept standing. A stand-in for the
// hero's shots lets the field fill up (to the slot cap, or the whole wave) and then kills
// the oldest soldier every half second; every fourth kill instead bursts up to four soldiers
// in one frame into ragdolls, which fly for two seconds before their deaths are booked. A
// miniboss is struck every half second once it has landed; the boss has its weak points
// struck until its shield falls, then its body, while it teleports, throws ice and calls
// soldiers. Each run lasts until the stage is cleared, then until the coins each death left
// lying have flown to the counter. Prints the simulation time per frame (everything but
// drawing, which a headless run does not do) as median and 99th percentile against the
// targets, the slowest burst frame, and the frames of the pickups' flights.
// Build in Release to measure: cmake -DCMAKE_BUILD_TYPE=Release.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/GameApp.h"
#include "battle/CharacterRagdoll.h"
#include "battle/GameplayController.h"
#include "battle/PlayerController.h"
#include "battle/enemies/BossController.h"
#include "battle/enemies/EnemyController.h"
#include "battle/enemies/EnemyProjectileController.h"
#include "battle/enemies/MinibossController.h"
#include "battle/enemies/SpawnPointController.h"
#include "platform/sys/Log.h"
#include "services/GamePlayResource.h"

namespace {
constexpr double kMedianTargetMs = 1.0;
constexpr double kP99TargetMs = 2.0;
constexpr int kFramesPerKill = 30;
constexpr int kKillsPerBurst = 4;     // every fourth kill is a burst
constexpr size_t kBurstSize = 4;      // soldiers burst in one frame
constexpr int kBurstFlightFrames = 120;
constexpr int kMostFrames = 60 * 60 * 10;
constexpr int kMostFlightFrames = 60 * 10;
constexpr int kBigEnemyHit = 4000;  // the hero's damage on the boss

struct Heaviest {
  int checkpoint = 1;
  int stage = 0;
  size_t entries = 0;
  size_t largestWave = 0;
};

Heaviest FindHeaviestStage() {
  Heaviest best;
  const auto& levels = GamePlayResource::Instance()->DataLevelNew;
  for (size_t cp = 0; cp < levels.size(); ++cp) {
    for (size_t s = 0; s < levels[cp].stage.size(); ++s) {
      size_t entries = 0, largest = 0;
      for (const auto& wave : levels[cp].stage[s].wave) {
        size_t n = 0;
        for (const auto& group : wave.enemies) n += static_cast<size_t>(std::max(group.quan, 0));
        entries += n;
        largest = std::max(largest, n);
      }
      if (entries > best.entries || (entries == best.entries && largest > best.largestWave))
        best = {static_cast<int>(cp) + 1, static_cast<int>(s), entries, largest};
    }
  }
  return best;
}

// The last stage of a checkpoint, where its miniboss or boss comes.
Heaviest LastStage(int checkpoint) {
  const auto& levels = GamePlayResource::Instance()->DataLevelNew;
  const int stages = static_cast<int>(levels[static_cast<size_t>(checkpoint - 1)].stage.size());
  return {checkpoint, stages - 1, 0, 0};
}

double Percentile(std::vector<double> values, double p) {
  std::sort(values.begin(), values.end());
  const auto at = static_cast<size_t>(p * static_cast<double>(values.size() - 1));
  return values[at];
}

enum class Pick { Heaviest, Miniboss, Boss };

// One stage in a fresh game; false when it could not be played to its end.
bool RunStage(const std::filesystem::path& folder, Pick pick) {
  AppOptions options;
  options.headless = true;
  options.dataDir = folder.string();
  options.seed = 1;
  options.startTime = "2026-03-10T10:00:00+00:00";
  options.prefs = {"PP_DONE_TUT=1"};
  std::string error;
  {
    GameApp app(options);
    if (!app.Boot(error)) {
      std::fprintf(stderr, "boot failed: %s\n", error.c_str());
      return false;
    }
    for (int i = 0; i < 60 * 7; ++i) app.StepFrame();  // into the main scene
    GameplayController* battle = GameplayController::Existing();
    if (battle == nullptr) {
      std::fprintf(stderr, "the main scene has no battle driver\n");
      return false;
    }
    const Heaviest stage = pick == Pick::Heaviest ? FindHeaviestStage() : LastStage(pick == Pick::Miniboss ? 15 : 20);
    IngameData start;
    start.currentCheckpoint = stage.checkpoint;
    start.currentStage = stage.stage;
    start.hpBeforeStage = start.maxHpBeforeStage = 500;
    battle->OnStart(stage.checkpoint, true, start);

    std::vector<double> millis;
    std::vector<double> burstMillis;
    int kills = 0, bursts = 0, shots = 0, bigHits = 0;
    size_t mostOnField = 0;
    struct Flying {
      Ref<EnemyController> soldier;
      int landsAt;
    };
    std::vector<Flying> flying;
    auto isFlying = [&](const EnemyController* e) {
      for (const Flying& f : flying)
        if (f.soldier.Get() == e) return true;
      return false;
    };
    PlayerController* hero = PlayerController::Instance();
    for (int frame = 0; frame < kMostFrames && !battle->hasClearLevel; ++frame) {
      hero->hp = 1 << 30;  // he stands through the whole stage
      bool burst = false;
      if (frame % kFramesPerKill == kFramesPerKill / 2) {
        SpawnPointController* spawner = SpawnPointController::Instance();
        if (MinibossController* mb = spawner->CurrentMiniBoss.Get(); mb != nullptr && mb->IsUpDown) {
          // A tenth of its hit points a body hit: it fights on for a few seconds.
          mb->GetDamage(std::max(mb->maxhp / 5, 2), false, "chest", {-8.f, 0.f});
          ++bigHits;
        }
        if (BossController* boss = spawner->CurrentBoss.Get(); boss != nullptr && boss->Weakpoint1) {
          hero->Damage = kBigEnemyHit;
          if (boss->isProtectedByShield) {
            const bool first = boss->Weakpoint1->activeSelf();
            if (first || boss->Weakpoint2->activeSelf()) boss->DamageToShield(first ? "target1" : "target2");
          } else {
            boss->Damage("chest", {-8.f, 0.f});
          }
          ++bigHits;
        }
      }
      // Only while no entry is on its way: the spawner waits for a death.
      if (frame % kFramesPerKill == kFramesPerKill - 1 && SpawnPointController::Instance()->PendingEntry() < 0) {
        std::vector<EnemyController*> living;
        for (const auto& ref : SpawnPointController::Instance()->CurrentEnemy)
          if (EnemyController* enemy = ref.Get(); enemy != nullptr && !enemy->dead && !isFlying(enemy)) living.push_back(enemy);
        if (!living.empty() && kills % kKillsPerBurst == kKillsPerBurst - 1 && living.size() >= 2) {
          // Several soldiers blown apart at once: ragdolls on, joints off, bodies pushed.
          for (size_t i = 0; i < living.size() && i < kBurstSize; ++i) {
            EnemyController* enemy = living[i];
            enemy->StopAll();
            if (CharacterRagdoll* ragdoll = enemy->Ragdoll.Get()) {
              ragdoll->Apply();
              ragdoll->DestroyAllJoint();
              ragdoll->Explose({5.f, 9.f});
            }
            flying.push_back({enemy, frame + kBurstFlightFrames});
            ++kills;
          }
          burst = true;
          ++bursts;
        } else if (!living.empty()) {
          living.front()->Dead(false, true);
          ++kills;
        }
      }
      for (auto it = flying.begin(); it != flying.end();) {
        EnemyController* enemy = it->soldier.Get();
        if (enemy == nullptr || frame >= it->landsAt) {
          if (enemy != nullptr) enemy->Dead(false, true);
          it = flying.erase(it);
        } else {
          ++it;
        }
      }
      const auto begin = std::chrono::steady_clock::now();
      app.StepFrame();
      const auto end = std::chrono::steady_clock::now();
      const double ms = std::chrono::duration<double, std::milli>(end - begin).count();
      millis.push_back(ms);
      if (burst) burstMillis.push_back(ms);
      mostOnField = std::max(mostOnField, SpawnPointController::Instance()->CurrentEnemy.size());
      shots = std::max(shots, static_cast<int>(GameObject::FindObjectsOfType<EnemyProjectileController>().size()));
    }
    if (!battle->hasClearLevel || millis.empty()) {
      std::fprintf(stderr, "checkpoint %d stage %d was not cleared\n", stage.checkpoint, stage.stage + 1);
      return false;
    }
    // The clear sends every lying pickup to its counter; step until the last coin has landed.
    const size_t lyingCoins = battle->ListGoldIngame.size();
    const size_t lyingOthers = battle->ListEquipInGame.size() + battle->ListPieceInGame.size();
    std::vector<double> flightMillis;
    for (int frame = 0; frame < kMostFlightFrames && battle->goldCount < static_cast<int>(lyingCoins); ++frame) {
      const auto begin = std::chrono::steady_clock::now();
      app.StepFrame();
      flightMillis.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
    }
    if (battle->goldCount < static_cast<int>(lyingCoins)) {
      std::fprintf(stderr, "the coins did not land: %d of %zu\n", battle->goldCount, lyingCoins);
      return 1;
    }
    const double median = Percentile(millis, 0.5);
    const double p99 = Percentile(millis, 0.99);
    const char* what = pick == Pick::Heaviest ? "heaviest stage" : pick == Pick::Miniboss ? "miniboss" : "boss";
    std::printf("battle (%s), checkpoint %d stage %d, %zu frames, %d kills (%d bursts of up to %zu), %d hits on "
                "the big one, at most %zu soldiers and %d shots at once\n",
                what, stage.checkpoint, stage.stage + 1, millis.size(), kills, bursts, kBurstSize, bigHits,
                mostOnField, shots);
    std::printf("  simulation per frame: median %.3f ms (target <= %.1f ms) %s, p99 %.3f ms (target <= %.1f ms) %s\n",
                median, kMedianTargetMs, median <= kMedianTargetMs ? "ok" : "OVER", p99, kP99TargetMs,
                p99 <= kP99TargetMs ? "ok" : "OVER");
    if (!flightMillis.empty()) {
      // Without the icons these frames cost about the same: the field after the clear is most of it.
      std::printf("  pickups: %zu coins and %zu other drops lying at the clear, all coins landed in %zu frames: "
                  "median %.3f ms, p99 %.3f ms\n",
                  lyingCoins, lyingOthers, flightMillis.size(), Percentile(flightMillis, 0.5),
                  Percentile(flightMillis, 0.99));
    }
    if (!burstMillis.empty()) {
      const double worst = *std::max_element(burstMillis.begin(), burstMillis.end());
      std::printf("  burst frames: slowest %.3f ms, median %.3f ms\n", worst, Percentile(burstMillis, 0.5));
    }
    app.Shutdown();
  }
  return true;
}
}  // namespace

int main() {
  const auto folder = std::filesystem::temp_directory_path() / ("battle_bench-" + std::to_string(::getpid()));
  Log::SetEchoToStderr(false);
  bool ok = true;
  for (const Pick pick : {Pick::Heaviest, Pick::Miniboss, Pick::Boss}) {
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    ok = RunStage(folder, pick) && ok;
  }
  std::filesystem::remove_all(folder);
  return ok ? 0 : 1;
}
