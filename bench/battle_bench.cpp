// Whole battles stepped headless: the game boots on virtual time and enters, in turn, the
// heaviest built-in stage (most enemies, then the largest wave), the last stage of
// checkpoint 15 (its miniboss) and the last stage of checkpoint 20 (the boss). Soldiers come
// on their skeletons, walk in, strike and shoot at a hero kept standing. A stand-in for the
// hero's shots lets the field fill up (to the slot cap, or the whole wave) and then kills
// the oldest soldier every half second; every fourth kill instead bursts up to four soldiers
// in one frame into ragdolls, which fly for two seconds before their deaths are booked. A
// miniboss is struck every half second once it has landed; the boss has its weak points
// struck until its shield falls, then its body, while it teleports, throws ice and calls
// soldiers. Every 9 s a mana skill lands in the next of the three slots and fires at once,
// so the slots' frames, countdowns and the hero's skill effect run all along. Each run lasts until the stage is cleared, then until the coins each death left
// lying have flown to the counter. Prints the simulation time per frame (everything but
// drawing, which a headless run does not do) as median and 99th percentile against the
// targets, the slowest burst frame, and the frames of the pickups' flights; the battle's
// load (its entry, which makes the sounds ahead) is printed apart from the frames.
// Then the heaviest stage again, played by the autoplay through the pointer (aimed throws, their
// hits, deaths, ragdolls and drops), the hero kept standing and striking hard enough for a
// throw to fell any soldier of the stage: the simulation per frame
// against the same targets, a 1280 x 720 battle frame drawn through the software target at
// the fullest moment of the field (target 8 ms), and the peak resident memory of the largest
// of the runs' processes (target 200 MB).
// Each battle is played three times, each time in a new process forked before anything is
// loaded (so each starts as cold as the first), and the three runs are the same frame for
// frame (one seed, virtual time). A frame's time is the least of its three: what another
// program on a shared machine takes from one run is not the game's. The first run's own
// figures are printed beside them.
// Build in Release to measure: cmake -DCMAKE_BUILD_TYPE=Release.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/AutoPlayer.h"
#include "app/GameApp.h"
#include "bench/BenchSupport.h"
#include "battle/CharacterRagdoll.h"
#include "battle/GameplayController.h"
#include "battle/PlayerController.h"
#include "battle/enemies/BossController.h"
#include "battle/enemies/EnemyController.h"
#include "battle/enemies/EnemyProjectileController.h"
#include "battle/enemies/MinibossController.h"
#include "battle/enemies/SpawnPointController.h"
#include "platform/core/GameObject.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTarget.h"
#include "platform/sys/Log.h"
#include "services/GamePlayResource.h"
#include "state/DataManager.h"
#include "ui/UIController.h"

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
constexpr double kDrawTargetMs = 8.0;
constexpr double kPeakTargetMb = 200.0;
constexpr int kDrawRounds = 60;
constexpr size_t kFullField = 16;         // a final wave's cap
constexpr int kMostFillFrames = 60 * 60;  // the bot comes on after a minute at the latest
constexpr int kFramesPerSkill = 60 * 9;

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

using bench::Percentile;

enum class Pick { Heaviest, Miniboss, Boss };

AppOptions BenchOptions(const std::filesystem::path& folder) {
  AppOptions options;
  options.headless = true;
  options.dataDir = folder.string();
  options.seed = 1;
  options.startTime = "2026-03-10T10:00:00+00:00";
  options.prefs = {"PP_DONE_TUT=1"};
  return options;
}

double Millis(std::chrono::steady_clock::time_point begin) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
}

using bench::kRuns;

// What one run of a battle measured; the process that played it hands it over as text.
struct Figures {
  std::string title;              // what was played (the same in every run of a battle)
  double load = 0;                // the entry into the checkpoint, apart from the frames
  std::vector<double> frames;     // simulation per frame
  std::vector<double> burstAt;    // the frames with a burst (stand-in)
  std::string pickups;            // what lay at the clear (stand-in)
  std::vector<double> flights;    // the frames the coins flew to the counter (stand-in)
  std::string drawn;              // the field drawn (autoplay)
  std::vector<double> draws;      // rounds of drawing that field (autoplay)
};

std::string Encode(const Figures& f) {
  std::ostringstream out;
  out.precision(17);
  out << "title " << f.title << "\npickups " << f.pickups << "\ndrawn " << f.drawn << "\nload " << f.load << "\n";
  auto list = [&out](const char* key, const std::vector<double>& values) {
    out << key;
    for (double v : values) out << ' ' << v;
    out << "\n";
  };
  list("frames", f.frames);
  list("burstAt", f.burstAt);
  list("flights", f.flights);
  list("draws", f.draws);
  return out.str();
}

Figures Decode(const std::string& text) {
  Figures f;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    const size_t space = line.find(' ');
    const std::string key = line.substr(0, space);
    const std::string rest = space == std::string::npos ? "" : line.substr(space + 1);
    std::istringstream values(rest);
    auto list = [&values](std::vector<double>& into) {
      for (double v; values >> v;) into.push_back(v);
    };
    if (key == "title") f.title = rest;
    else if (key == "pickups") f.pickups = rest;
    else if (key == "drawn") f.drawn = rest;
    else if (key == "load") values >> f.load;
    else if (key == "frames") list(f.frames);
    else if (key == "burstAt") list(f.burstAt);
    else if (key == "flights") list(f.flights);
    else if (key == "draws") list(f.draws);
  }
  return f;
}

// Plays one battle in a process of its own and brings back what it measured; false when it
// failed.
bool PlayApart(const std::function<int(Figures&)>& play, Figures& out) {
  std::string text;
  const bool ok = bench::InOwnProcess(
      [&play](std::string& made) {
        Figures f;
        const int code = play(f);
        made = Encode(f);
        return code;
      },
      text);
  if (ok) out = Decode(text);
  return ok;
}

// The runs of one battle, frame by frame the least of their times. Runs that did not play
// the same frames (they should: one seed, virtual time) are not mixed: the first stands.
struct Combined {
  Figures least;
  const Figures* first = nullptr;
  bool same = true;
};

Combined Combine(const std::vector<Figures>& runs) {
  Combined c;
  c.first = &runs.front();
  c.least = runs.front();
  for (const Figures& r : runs) {
    c.same = c.same && r.title == c.first->title && r.frames.size() == c.first->frames.size() &&
             r.burstAt == c.first->burstAt && r.flights.size() == c.first->flights.size() &&
             r.draws.size() == c.first->draws.size();
  }
  if (!c.same) return c;
  for (const Figures& r : runs) {
    bench::KeepLeast(c.least.frames, r.frames);
    bench::KeepLeast(c.least.flights, r.flights);
    bench::KeepLeast(c.least.draws, r.draws);
    c.least.load = std::min(c.least.load, r.load);
  }
  return c;
}

void PrintFrames(const char* what, const Combined& c) {
  const double median = Percentile(c.least.frames, 0.5);
  const double p99 = Percentile(c.least.frames, 0.99);
  std::printf("  %s: median %.3f ms (target <= %.1f ms) %s, p99 %.3f ms (target <= %.1f ms) %s", what, median,
              kMedianTargetMs, median <= kMedianTargetMs ? "ok" : "OVER", p99, kP99TargetMs,
              p99 <= kP99TargetMs ? "ok" : "OVER");
  if (c.same) {
    std::printf("  [least of %d runs; the first alone: median %.3f ms, p99 %.3f ms]\n", kRuns,
                Percentile(c.first->frames, 0.5), Percentile(c.first->frames, 0.99));
  } else {
    std::printf("  [the first run alone: its %d runs played different frames]\n", kRuns);
  }
}

// The battle's load (the entry into the checkpoint, before its first frame) is not a frame of
// the simulation; it is printed apart, since what it makes ahead (every sound, the stage's
// skeletons) would otherwise cost the frames that first use it.
void PrintLoad(double millis) { std::printf("  battle load (entry, apart from the frames): %.1f ms\n", millis); }

void PrintStandIn(const Combined& c) {
  const Figures& f = c.least;
  std::printf("%s\n", f.title.c_str());
  PrintFrames("simulation per frame", c);
  PrintLoad(f.load);
  if (!f.flights.empty()) {
    // Without the icons these frames cost about the same: the field after the clear is most of it.
    std::printf("  pickups: %s, all coins landed in %zu frames: median %.3f ms, p99 %.3f ms\n", f.pickups.c_str(),
                f.flights.size(), Percentile(f.flights, 0.5), Percentile(f.flights, 0.99));
  }
  if (!f.burstAt.empty()) {
    std::vector<double> bursts;
    for (double at : f.burstAt) bursts.push_back(f.frames[static_cast<size_t>(at)]);
    std::printf("  burst frames: slowest %.3f ms, median %.3f ms\n", *std::max_element(bursts.begin(), bursts.end()),
                Percentile(bursts, 0.5));
  }
}

void PrintAutoplayed(const Combined& c) {
  const Figures& f = c.least;
  std::printf("%s\n", f.title.c_str());
  PrintFrames("simulation per frame", c);
  PrintLoad(f.load);
  const double draw = Percentile(f.draws, 0.5);
  std::printf("  battle frame drawn at 1280x720 (software target, %s): median %.3f ms, p99 %.3f ms "
              "(target <= %.1f ms) %s\n",
              f.drawn.c_str(), draw, Percentile(f.draws, 0.99), kDrawTargetMs, draw <= kDrawTargetMs ? "ok" : "OVER");
}

// The heaviest stage played by the autoplay: the bot comes on once the field has filled up
// (the largest wave or the slot cap), so it aims at a full field instead of tapping Play.
int Autoplayed(const std::filesystem::path& folder, Figures& out) {
  std::string error;
  GameApp app(BenchOptions(folder));
  if (!app.Boot(error)) {
    std::fprintf(stderr, "boot failed: %s\n", error.c_str());
    return 1;
  }
  for (int i = 0; i < 60 * 7; ++i) app.StepFrame();
  GameplayController* battle = GameplayController::Existing();
  if (battle == nullptr) return 1;
  const Heaviest stage = FindHeaviestStage();
  IngameData start;
  start.currentCheckpoint = stage.checkpoint;
  start.currentStage = stage.stage;
  start.hpBeforeStage = start.maxHpBeforeStage = 500;
  const auto loadBegin = std::chrono::steady_clock::now();
  battle->OnStart(stage.checkpoint, true, start);
  out.load = Millis(loadBegin);
  AutoPlayer* bot = nullptr;
  const size_t full = std::min<size_t>(stage.largestWave, kFullField);
  PlayerController* hero = PlayerController::Instance();
  std::vector<double>& millis = out.frames;
  size_t mostOnField = 0;
  int fullestFrame = -1;
  std::vector<double>& drawMillis = out.draws;
  std::unique_ptr<RenderTarget> target(RenderTarget::CreateSoftware(1280, 720));
  for (int frame = 0; frame < kMostFrames && !battle->hasClearLevel; ++frame) {
    hero->hp = 1 << 30;
    hero->Damage = 1 << 20;
    if (bot == nullptr && (SpawnPointController::Instance()->CurrentEnemy.size() >= full || frame >= kMostFillFrames))
      bot = GameObject::Create("AutoPlayer")->AddComponent<AutoPlayer>();
    const auto begin = std::chrono::steady_clock::now();
    app.StepFrame();
    millis.push_back(Millis(begin));
    const size_t onField = SpawnPointController::Instance()->CurrentEnemy.size();
    if (onField > mostOnField) {
      mostOnField = onField;
      fullestFrame = frame;
      // The field at its fullest so far, drawn as a window without a GPU would show it.
      drawMillis.clear();
      RenderSystem::DrawFrameInto(*target);  // the first draw makes the textures' copies
      for (int i = 0; i < kDrawRounds; ++i) {
        const auto drawBegin = std::chrono::steady_clock::now();
        RenderSystem::DrawFrameInto(*target);
        drawMillis.push_back(Millis(drawBegin));
      }
    }
  }
  if (!battle->hasClearLevel || millis.empty()) {
    std::fprintf(stderr, "the autoplay did not clear the stage (%d throws)\n", bot != nullptr ? bot->shots : 0);
    return 1;
  }
  char line[256];
  std::snprintf(line, sizeof line, "battle under autoplay, checkpoint %d stage %d: %zu frames, %d throws, at most %zu soldiers at once",
                stage.checkpoint, stage.stage + 1, millis.size(), bot != nullptr ? bot->shots : 0, mostOnField);
  out.title = line;
  std::snprintf(line, sizeof line, "%zu soldiers, frame %d", mostOnField, fullestFrame);
  out.drawn = line;
  target.reset();
  app.Shutdown();
  return 0;
}

// The stand-in's shots: the field fills up, then soldiers die by turns and in bursts (and
// the big one is struck); 0 when the stage was played to its end.
int StandIn(const std::filesystem::path& folder, Pick pick, Figures& out) {
  const AppOptions options = BenchOptions(folder);
  std::string error;
  {
    GameApp app(options);
    if (!app.Boot(error)) {
      std::fprintf(stderr, "boot failed: %s\n", error.c_str());
      return 1;
    }
    for (int i = 0; i < 60 * 7; ++i) app.StepFrame();  // into the main scene
    GameplayController* battle = GameplayController::Existing();
    if (battle == nullptr) {
      std::fprintf(stderr, "the main scene has no battle driver\n");
      return 1;
    }
    const Heaviest stage = pick == Pick::Heaviest ? FindHeaviestStage() : LastStage(pick == Pick::Miniboss ? 15 : 20);
    IngameData start;
    start.currentCheckpoint = stage.checkpoint;
    start.currentStage = stage.stage;
    start.hpBeforeStage = start.maxHpBeforeStage = 500;
    const auto loadBegin = std::chrono::steady_clock::now();
    battle->OnStart(stage.checkpoint, true, start);
    out.load = Millis(loadBegin);

    std::vector<double>& millis = out.frames;
    int kills = 0, bursts = 0, shots = 0, bigHits = 0, skills = 0, skillsOn = 0;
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
      if (frame % kFramesPerSkill == 0) {
        if (UIController* hub = UIController::Existing()) {
          hub->ShowManaSkillZone();
          const auto type = static_cast<ManaSkillType>(skills % kManaSkillTypeCount);
          DataManager::Instance()->UsedSkill.push_back(static_cast<int>(type));
          hub->SetupIngameSkillInventory(skills % GameplayController::kSkillSlots, type, true, true, true);
          ++skills;
        }
      }
      if (hero->ManaSkillEffectType != ProjectileEffectType::None) ++skillsOn;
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
      if (burst) out.burstAt.push_back(static_cast<double>(millis.size()));
      millis.push_back(ms);
      mostOnField = std::max(mostOnField, SpawnPointController::Instance()->CurrentEnemy.size());
      shots = std::max(shots, static_cast<int>(GameObject::FindObjectsOfType<EnemyProjectileController>().size()));
    }
    if (!battle->hasClearLevel || millis.empty()) {
      std::fprintf(stderr, "checkpoint %d stage %d was not cleared\n", stage.checkpoint, stage.stage + 1);
      return 1;
    }
    // The clear sends every lying pickup to its counter; step until the last coin has landed.
    const size_t lyingCoins = battle->ListGoldIngame.size();
    const size_t lyingOthers = battle->ListEquipInGame.size() + battle->ListPieceInGame.size();
    std::vector<double>& flightMillis = out.flights;
    for (int frame = 0; frame < kMostFlightFrames && battle->goldCount < static_cast<int>(lyingCoins); ++frame) {
      const auto begin = std::chrono::steady_clock::now();
      app.StepFrame();
      flightMillis.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
    }
    if (battle->goldCount < static_cast<int>(lyingCoins)) {
      std::fprintf(stderr, "the coins did not land: %d of %zu\n", battle->goldCount, lyingCoins);
      return 1;
    }
    const char* what = pick == Pick::Heaviest ? "heaviest stage" : pick == Pick::Miniboss ? "miniboss" : "boss";
    char line[512];
    std::snprintf(line, sizeof line,
                  "battle (%s), checkpoint %d stage %d, %zu frames, %d kills (%d bursts of up to %zu), %d hits on "
                  "the big one, at most %zu soldiers and %d shots at once, %d mana skills fired (on %d frames)",
                  what, stage.checkpoint, stage.stage + 1, millis.size(), kills, bursts, kBurstSize, bigHits, mostOnField,
                  shots, skills, skillsOn);
    out.title = line;
    std::snprintf(line, sizeof line, "%zu coins and %zu other drops lying at the clear", lyingCoins, lyingOthers);
    out.pickups = line;
    app.Shutdown();
  }
  return 0;
}
}  // namespace

int main() {
  const auto folder = std::filesystem::temp_directory_path() / ("battle_bench-" + std::to_string(::getpid()));
  Log::SetEchoToStderr(false);
  // Each run of a battle plays from a data folder of its own, fresh as the first one's.
  auto play = [&folder](const std::string& name, const std::function<int(const std::filesystem::path&, Figures&)>& battle,
                        std::vector<Figures>& runs) {
    for (int r = 0; r < kRuns; ++r) {
      const auto data = folder / (name + "-" + std::to_string(r));
      std::filesystem::create_directories(data);
      Figures f;
      if (!PlayApart([&](Figures& into) { return battle(data, into); }, f)) return false;
      runs.push_back(std::move(f));
    }
    return true;
  };
  int code = 0;
  for (const Pick pick : {Pick::Heaviest, Pick::Miniboss, Pick::Boss}) {
    std::vector<Figures> runs;
    const auto standIn = [pick](const std::filesystem::path& data, Figures& f) { return StandIn(data, pick, f); };
    if (!play("stand-in-" + std::to_string(static_cast<int>(pick)), standIn, runs)) {
      code = 1;
      continue;
    }
    PrintStandIn(Combine(runs));
  }
  if (code == 0) {
    std::vector<Figures> runs;
    if (play("autoplay", Autoplayed, runs)) {
      PrintAutoplayed(Combine(runs));
    } else {
      code = 1;
    }
  }
  // The largest of the runs, each a process of its own.
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  const double peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
  std::printf("peak resident memory: %.1f MB (target <= %.0f MB) %s\n", peakMb, kPeakTargetMb,
              peakMb <= kPeakTargetMb ? "ok" : "OVER");
  std::filesystem::remove_all(folder);
  return code;
}
