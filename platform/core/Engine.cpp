#include "platform/core/Engine.h"

#include <algorithm>
#include <vector>

#include "platform/core/ComponentDriver.h"
#include "platform/core/DelayedCalls.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/MainThread.h"
#include "platform/core/ObjectLifetime.h"
#include "platform/core/ObjectRegistry.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/Tweens.h"
#include "platform/sys/Log.h"

namespace {
struct System {
  FramePhase phase;
  std::string name;
  std::function<void()> fn;
  int order;
};

struct EngineState {
  std::vector<System> systems;
  std::vector<std::pair<std::string, std::function<void(bool)>>> backgroundListeners;
  bool initialised = false;
  bool inFrame = false;
  bool background = false;
  bool renderEnabled = true;
  bool renderOnce = false;
  bool firstFrame = true;
  double lastRealNow = 0;
  double fixedAccumulator = 0;
};

EngineState& S() {
  static EngineState s;
  return s;
}
}  // namespace

void Engine::Init() {
  EngineState& s = S();
  MainThread::BindToCurrentThread();
  Time::Reset();
  s.initialised = true;
  s.firstFrame = true;
  s.background = false;
  s.fixedAccumulator = 0;
}

void Engine::Shutdown() {
  SceneManager::UnloadAll();
  RoutineScheduler::Clear();
  DelayedCalls::Clear();
  Tweens::Clear();
  ComponentDriver::Clear();
  Input::Clear();
  MainThread::Clear();
  ObjectLifetime::FlushDestroyed();
  S().systems.clear();
  S().backgroundListeners.clear();
  S().initialised = false;
}

void Engine::AddSystem(FramePhase phase, const std::string& name, std::function<void()> fn, int order) {
  RemoveSystem(name);
  auto& systems = S().systems;
  systems.push_back({phase, name, std::move(fn), order});
  std::stable_sort(systems.begin(), systems.end(), [](const System& a, const System& b) { return a.order < b.order; });
}

void Engine::RemoveSystem(const std::string& name) {
  auto& systems = S().systems;
  systems.erase(std::remove_if(systems.begin(), systems.end(), [&](const System& s) { return s.name == name; }),
                systems.end());
}

void Engine::RunPhase(FramePhase phase) {
  // A copy: a system may add or remove systems.
  std::vector<std::function<void()>> due;
  for (const System& s : S().systems)
    if (s.phase == phase) due.push_back(s.fn);
  for (auto& fn : due) fn();
}

bool Engine::InFrame() { return S().inFrame; }

// The order of one frame. Everything the game does happens in one of these steps.
void Engine::RunFrame(double realNow) {
  EngineState& s = S();
  s.inFrame = true;

  // 1. Time. The first frame and the first frame after a long gap get a capped delta.
  float delta = s.firstFrame ? 0.0f : static_cast<float>(realNow - s.lastRealNow);
  if (delta < 0) delta = 0;
  if (delta > Time::maximumDeltaTime) delta = Time::maximumDeltaTime;
  s.firstFrame = false;
  s.lastRealNow = realNow;
  Time::BeginFrame(realNow, delta);

  // 2. Reports handed over from other threads, then the services' own pumps.
  MainThread::RunPending();
  RunPhase(FramePhase::FrameStart);

  // 3. Pointer state for the frame.
  Input::BeginFrame();

  // 4. Start for components that went live since the last frame.
  ComponentDriver::RunPendingStarts();

  // 5. Fixed steps on scaled time: FixedUpdate, then physics and its contacts. None run
  //    while the time scale is 0.
  s.fixedAccumulator += Time::deltaTime();
  while (s.fixedAccumulator >= Time::fixedDeltaTime - 1e-7) {
    s.fixedAccumulator -= Time::fixedDeltaTime;
    Time::BeginFixedStep();
    ComponentDriver::RunFixedUpdate();
    RunPhase(FramePhase::FixedStep);
    Time::EndFixedStep();
    ComponentDriver::RunPendingStarts();
  }

  // 6. Interface events, then Update.
  RunPhase(FramePhase::PointerInput);
  ComponentDriver::RunUpdate();

  // 7. Routines whose wait is over, then delayed calls and tweens.
  RoutineScheduler::ResumeDue();
  DelayedCalls::Update();
  Tweens::Update();

  // 8. Animation, then LateUpdate, then layout.
  RunPhase(FramePhase::Animation);
  ComponentDriver::RunLateUpdate();
  RunPhase(FramePhase::PreRender);

  // 9. Asynchronous scene loads progress.
  SceneManager::UpdateLoads();

  // 10. Drawing.
  if (s.renderEnabled || s.renderOnce) {
    s.renderOnce = false;
    RunPhase(FramePhase::Render);
  }

  // 11. End of frame: destruction, then a due scene switch.
  ObjectLifetime::FlushDestroyed();
  SceneManager::ApplyPendingSwitch();
  ObjectLifetime::FlushDestroyed();
  RunPhase(FramePhase::EndOfFrame);

  s.inFrame = false;
}

void Engine::EnterBackground() {
  EngineState& s = S();
  if (s.background) return;
  s.background = true;
  Log::Info("Application entering background");
  ComponentDriver::ForEachLive([](Component* c) { c->OnApplicationPause(true); });
  for (auto& [name, fn] : s.backgroundListeners) fn(true);
}

void Engine::EnterForeground() {
  EngineState& s = S();
  if (!s.background) return;  // no recorded going: nothing to come back from
  s.background = false;
  Log::Info("Application returning to foreground");
  for (auto& [name, fn] : s.backgroundListeners) fn(false);
  ComponentDriver::ForEachLive([](Component* c) { c->OnApplicationPause(false); });
}

bool Engine::InBackground() { return S().background; }

void Engine::AddBackgroundListener(const std::string& name, std::function<void(bool)> fn) {
  auto& list = S().backgroundListeners;
  for (auto& entry : list) {
    if (entry.first == name) {
      entry.second = std::move(fn);
      return;
    }
  }
  list.emplace_back(name, std::move(fn));
}

void Engine::DispatchQuit() {
  std::vector<Component*> all;
  GameObject::ForEach([&](GameObject* go) {
    if (!go->activeInHierarchy()) return;
    for (const auto& c : go->components()) all.push_back(c.get());
  });
  std::vector<ObjectId> ids;
  for (Component* c : all) ids.push_back(c->id());
  for (const ObjectId& id : ids) {
    if (auto* c = static_cast<Component*>(ObjectRegistry::Resolve(id))) c->OnApplicationQuit();
  }
}

void Engine::SetRenderEnabled(bool enabled) { S().renderEnabled = enabled; }
bool Engine::RenderEnabled() { return S().renderEnabled; }
void Engine::RequestRenderOnce() { S().renderOnce = true; }
