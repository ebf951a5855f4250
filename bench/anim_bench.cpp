// Animation and physics together: 40 running characters of 30 bones, each with seven
// bone-following hit colliders, and 10 ragdolls falling apart onto a floor, on 60 frames a
// second with the 0.02 s physics step. Prints the frame times (animation phase and physics
// included) and what a death (a ragdoll made, the old one removed) adds to the frame it
// happens in. The ragdolls are set up as a soldier's corpse is: solid parts on a layer of
// their own that meets the floor but not other corpses. The run is made three times, each in
// a process of its own, and is the same frame for frame (virtual time): each frame's time is
// the least of its three, so what another program on a shared machine takes from a frame
// falls out. The first run's death cost is printed beside.
// Build in Release to measure: cmake -DCMAKE_BUILD_TYPE=Release.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "platform/anim/BoundingBoxFollower.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/anim/SkeletonData.h"
#include "platform/anim/SkeletonJson.h"
#include "platform/anim/SkeletonRagdoll.h"
#include "platform/anim/tools/JsonLayout.h"
#include "platform/anim/tools/SkeletonBuilder.h"
#include "platform/anim/tools/StickFigure.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/sys/Clock.h"
#include "platform/sys/Log.h"

namespace {
constexpr int kRunners = 40;
constexpr int kRagdolls = 10;
constexpr int kWarmup = 60;
constexpr int kFrames = 1200;
constexpr double kFrame = 1.0 / 60.0;
constexpr double kDeathTarget = 0.5;
constexpr int kCorpseLayer = 9;
// Each death is set against this many frames around it that ran as many physics steps.
constexpr size_t kNeighbours = 10;

// A stick figure (23 bones) with a seven-bone tail: 30 bones.
std::shared_ptr<SkeletonData> BenchSkeleton() {
  SkeletonBuilder b("bench");
  StickFigure f(b, FigureSize{}, FigurePose{}, FigureStyle{});
  f.BuildRig();
  f.HeadSkins();
  std::string parent = "chest";
  V at = b.AlongBone("chest", 0.8);
  for (int i = 0; i < 7; ++i) {
    const std::string name = "tail" + std::to_string(i);
    b.Bone(name, parent, at, 200 - i * 8, 0.2);
    b.Slot(name, name, name);
    b.Stroke("default", name, name, b.AlongBone(name, 0), b.AlongBone(name, 1), 0.08, "#c0392b");
    at = b.AlongBone(name, 1);
    parent = name;
  }
  f.Idle("idle", 1.4);
  AnimBuilder& run = f.Run("run", 0.5, true, true, false);
  std::vector<Key1> wave;
  for (int i = 0; i <= 4; ++i) wave.push_back({0.125 * i, i % 2 == 0 ? -10.0 : 10.0});
  for (int i = 0; i < 7; ++i) run.Rotate("tail" + std::to_string(i), wave);
  f.Hurt("hurt", 0.4);
  return SkeletonJson::Parse(JsonLayout::Write(b.ToJson()), "bench.json");
}

using bench::Mean;
using bench::Percentile;

// Counts the fixed steps, so each frame knows whether physics ran in it.
class StepCounter : public Component {
 public:
  int count = 0;
  void FixedUpdate() override { ++count; }
};

// One frame of a run: its time, the physics steps it ran, and whether a death fell on it.
struct FrameSample {
  double ms;
  int steps;
  bool dies;
};

struct RunFigures {
  size_t bones = 0, colliders = 0, bodies = 0;
  std::vector<FrameSample> frames;
};

std::string Encode(const RunFigures& f) {
  std::ostringstream out;
  out.precision(17);
  out << f.bones << ' ' << f.colliders << ' ' << f.bodies << ' ' << f.frames.size() << '\n';
  for (const FrameSample& s : f.frames) out << s.ms << ' ' << s.steps << ' ' << (s.dies ? 1 : 0) << '\n';
  return out.str();
}

bool Decode(const std::string& text, RunFigures& f) {
  std::istringstream in(text);
  size_t n = 0;
  if (!(in >> f.bones >> f.colliders >> f.bodies >> n)) return false;
  f.frames.resize(n);
  for (FrameSample& s : f.frames) {
    int dies = 0;
    if (!(in >> s.ms >> s.steps >> dies)) return false;
    s.dies = dies != 0;
  }
  return true;
}

// The scene made and run: 0 and its frames, or 1 when it could not be made.
int Play(RunFigures& out) {
  bench::StartEngine();

  auto data = BenchSkeleton();
  if (!data || data->bones.size() != 30) {
    std::fprintf(stderr, "bench skeleton failed: %s\n", SkeletonJson::lastError().c_str());
    return 1;
  }
  const char* boxes[] = {"box_head", "box_chest", "box_hip", "box_thigh_front", "box_shin_front",
                         "box_thigh_back", "box_shin_back"};
  for (int i = 0; i < kRunners; ++i) {
    GameObject* go = GameObject::Create("runner" + std::to_string(i));
    go->transform()->SetPosition({static_cast<float>(i % 10) * 3.0f, static_cast<float>(i / 10) * 4.0f});
    auto* s = go->AddComponent<SkeletonAnimation>();
    s->animationName = i % 4 == 0 ? "idle" : "run";
    s->SetSkeletonData(data);
    s->skeleton()->scaleX = i % 2 == 0 ? -1.0f : 1.0f;
    s->state()->GetCurrent(0)->timeScale = 0.8f + 0.01f * i;
    for (const char* box : boxes) {
      GameObject* c = GameObject::Create(box, go->transform());
      c->tag = "Enemy";
      c->AddComponent<BoundingBoxFollower>()->slotName = box;
    }
  }
  // The corpses land on a floor just below their feet and lie there, as in a battle.
  Physics2D::IgnoreLayerCollision(kCorpseLayer, kCorpseLayer);
  GameObject* floor = GameObject::Create("floor");
  floor->transform()->SetPosition({15.0f, 19.4f});
  floor->AddComponent<BoxCollider2D>()->SetSize({100.0f, 1.0f});
  std::vector<SkeletonRagdoll*> ragdolls;
  for (int i = 0; i < kRagdolls; ++i) {
    GameObject* go = GameObject::Create("corpse" + std::to_string(i));
    go->transform()->SetPosition({static_cast<float>(i) * 3.0f, 20.0f});
    auto* s = go->AddComponent<SkeletonAnimation>();
    s->animationName = "idle";
    s->SetSkeletonData(data);
    auto* r = go->AddComponent<SkeletonRagdoll>();
    r->startingBoneName = "pelvis";
    r->stopBoneNames = {"hat", "weapon", "shield", "hp"};
    r->colliderLayer = kCorpseLayer;
    r->isTrigger = false;
    ragdolls.push_back(r);
  }

  StepCounter* steps = GameObject::Create("steps")->AddComponent<StepCounter>();
  auto frame = [&] {
    Clock::Advance(kFrame);
    Engine::RunFrame(Clock::SinceStart());
  };
  Engine::RunFrame(Clock::SinceStart());
  for (SkeletonRagdoll* r : ragdolls) r->Apply();
  size_t bodies = 0;
  for (SkeletonRagdoll* r : ragdolls) bodies += r->Rigidbodies.size();
  for (int i = 0; i < kWarmup; ++i) frame();

  // Deaths: every 11th frame one of the ragdolls is taken off and made again, burst. Eleven
  // frames and the 0.02 s step never line up, so the deaths fall on frames with and without a
  // physics step alike (most frames of a battle have one, and the new joints are made there).
  for (int i = 0; i < kFrames; ++i) {
    const bool dies = i % 11 == 0;
    const int before = steps->count;
    const auto t0 = std::chrono::steady_clock::now();
    if (dies) {
      SkeletonRagdoll* r = ragdolls[static_cast<size_t>(i / 11) % ragdolls.size()];
      r->Remove();
      r->Apply();
      r->Explose({5, 9});
    }
    frame();
    const auto t1 = std::chrono::steady_clock::now();
    out.frames.push_back({std::chrono::duration<double, std::milli>(t1 - t0).count(), steps->count - before, dies});
  }
  out.bones = data->bones.size();
  out.colliders = std::size(boxes) * kRunners;
  out.bodies = bodies;
  PhysicsSystem::Shutdown();
  Engine::Shutdown();
  return 0;
}

// What the deaths add to their frames. A death's cost is its frame's time over the median of
// the frames without a death around it that ran as many physics steps (the scene's own load
// drifts as corpses land and sleep, so a median over the whole run would charge that drift to
// the deaths).
struct Sample {
  double ms;
  int steps;
  size_t at;  // for a death: the number of frames without one before it
  // Right after a death that ran no step: its joints and first step are in this frame, so it
  // is no baseline for another death.
  bool carriesDeath;
};

std::vector<double> DeathCosts(const std::vector<FrameSample>& frames, std::vector<Sample>& plain,
                               std::vector<Sample>& deaths) {
  plain.clear();
  deaths.clear();
  bool deathPending = false;
  for (const FrameSample& f : frames) {
    (f.dies ? deaths : plain).push_back({f.ms, f.steps, plain.size(), !f.dies && deathPending});
    if (f.dies || f.steps > 0) deathPending = f.dies && f.steps == 0;
  }
  // The kNeighbours frames without a death nearest to it (half before, the rest after) that
  // ran as many steps.
  auto neighbours = [&plain](const Sample& d) {
    std::vector<double> out;
    for (size_t j = d.at; j-- > 0 && out.size() < kNeighbours / 2;)
      if (plain[j].steps == d.steps && !plain[j].carriesDeath) out.push_back(plain[j].ms);
    for (size_t j = d.at; j < plain.size() && out.size() < kNeighbours; ++j)
      if (plain[j].steps == d.steps && !plain[j].carriesDeath) out.push_back(plain[j].ms);
    return out;
  };
  std::vector<double> cost;
  for (const Sample& d : deaths) {
    const std::vector<double> same = neighbours(d);
    if (same.empty() || d.steps == 0) continue;  // without a step its joints are made in the next frame
    cost.push_back(d.ms - Percentile(same, 0.5));
  }
  return cost;
}
}  // namespace

int main() {
  Log::SetEchoToStderr(false);
  std::vector<RunFigures> runs(bench::kRuns);
  for (RunFigures& r : runs) {
    std::string text;
    if (!bench::InOwnProcess([](std::string& made) {
          RunFigures f;
          const int code = Play(f);
          made = Encode(f);
          return code;
        }, text) || !Decode(text, r)) {
      std::fprintf(stderr, "a run failed\n");
      return 1;
    }
  }
  // Frame by frame the least of the runs' times (the runs played the same frames).
  RunFigures least = runs.front();
  bool alike = true;
  for (const RunFigures& r : runs) {
    alike = alike && r.frames.size() == least.frames.size();
    for (size_t i = 0; alike && i < r.frames.size(); ++i)
      alike = r.frames[i].steps == least.frames[i].steps && r.frames[i].dies == least.frames[i].dies;
  }
  if (alike) {
    for (const RunFigures& r : runs)
      for (size_t i = 0; i < r.frames.size(); ++i) least.frames[i].ms = std::min(least.frames[i].ms, r.frames[i].ms);
  }
  std::vector<Sample> plain, deaths;
  std::vector<Sample> firstPlain, firstDeaths;
  const std::vector<double> firstCost = DeathCosts(runs.front().frames, firstPlain, firstDeaths);
  const std::vector<double> cost = DeathCosts(least.frames, plain, deaths);
  auto times = [](const std::vector<Sample>& v, int stepsWanted) {
    std::vector<double> out;
    for (const Sample& s : v)
      if (stepsWanted < 0 || s.steps == stepsWanted) out.push_back(s.ms);
    return out;
  };
  const std::vector<double> all = times(plain, -1);
  std::printf("anim_bench: %d skeletons of %zu bones with %zu bone colliders, %d ragdolls (%zu bodies)%s\n", kRunners,
              least.bones, least.colliders, kRagdolls, least.bodies,
              alike ? "; each frame the least of 3 runs" : "; the first run alone (its runs differed)");
  std::printf("frame ms over %zu frames: mean %.3f  p50 %.3f  p95 %.3f  p99 %.3f  max %.3f  (target <= 2.0)\n",
              all.size(), Mean(all), Percentile(all, 0.5), Percentile(all, 0.95), Percentile(all, 0.99),
              *std::max_element(all.begin(), all.end()));
  std::vector<double> withStep;
  for (const Sample& d : deaths)
    if (d.steps > 0) withStep.push_back(d.ms);
  std::printf("frames with a death and a physics step: mean %.3f  p95 %.3f  max %.3f ms over %zu\n", Mean(withStep),
              Percentile(withStep, 0.95), *std::max_element(withStep.begin(), withStep.end()), withStep.size());
  // Judged at the 95th percentile: nearly every death must fit, not half of them.
  const double p95 = Percentile(cost, 0.95);
  std::printf("a death's cost in a frame with a step (a ragdoll of %zu bodies made, the old one removed): median %.3f  mean %.3f  "
              "p95 %.3f  max %.3f ms over %zu  (target p95 <= %.1f)%s   [the first run alone: p95 %.3f]\n",
              least.bodies / kRagdolls, Percentile(cost, 0.5), Mean(cost), p95,
              *std::max_element(cost.begin(), cost.end()), cost.size(), kDeathTarget, p95 <= kDeathTarget ? "" : "  MISSED",
              Percentile(firstCost, 0.95));
  return 0;
}
