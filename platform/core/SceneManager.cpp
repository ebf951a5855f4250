#include "platform/core/SceneManager.h"

#include <map>

#include "platform/core/GameObject.h"
#include "platform/core/CreationBatch.h"
#include "platform/core/ObjectLifetime.h"
#include "platform/core/ObjectRegistry.h"
#include "platform/core/Scene.h"
#include "platform/sys/Log.h"

namespace {
struct PendingLoad {
  std::string name;
  std::shared_ptr<AsyncOperation> op;
  int framesLoaded = 0;
};

// An async load takes this many frames to reach 0.9, so loading screens see it progress.
constexpr int kLoadFrames = 6;
// Passes over a scene's roots when it goes; more means callbacks keep making new roots.
constexpr int kTeardownRounds = 8;

struct SceneState {
  std::map<std::string, SceneManager::Builder> builders;
  std::unique_ptr<Scene> active = std::make_unique<Scene>("Untitled");
  std::unique_ptr<Scene> persistent = std::make_unique<Scene>("DontDestroyOnLoad");
  std::vector<PendingLoad> loads;
  std::string switchTo;  // set when a switch is due at the end of this frame
  std::shared_ptr<AsyncOperation> switchOp;
};

SceneState& S() {
  static SceneState s;
  return s;
}
}  // namespace

void SceneManager::Register(const std::string& name, Builder builder) { S().builders[name] = std::move(builder); }

bool SceneManager::IsRegistered(const std::string& name) { return S().builders.count(name) > 0; }

Scene* SceneManager::GetActiveScene() { return S().active.get(); }

Scene* SceneManager::PersistentScene() { return S().persistent.get(); }

std::vector<Scene*> SceneManager::LoadedScenes() { return {S().active.get(), S().persistent.get()}; }

void SceneManager::LoadScene(const std::string& name) {
  if (!IsRegistered(name)) {
    Log::Error(Log::Line("Scene '", name, "' is not registered"));
    return;
  }
  S().switchTo = name;
  S().switchOp.reset();
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
  auto op = std::make_shared<AsyncOperation>();
  if (!IsRegistered(name)) {
    Log::Error(Log::Line("Scene '", name, "' is not registered"));
    return op;
  }
  S().loads.push_back({name, op, 0});
  return op;
}

void SceneManager::UpdateLoads() {
  auto& loads = S().loads;
  for (auto it = loads.begin(); it != loads.end();) {
    PendingLoad& load = *it;
    if (load.framesLoaded < kLoadFrames) {
      ++load.framesLoaded;
      load.op->progress_ = 0.9f * static_cast<float>(load.framesLoaded) / kLoadFrames;
    }
    if (load.framesLoaded >= kLoadFrames && load.op->allowSceneActivation && S().switchTo.empty()) {
      S().switchTo = load.name;
      S().switchOp = load.op;
      it = loads.erase(it);
      continue;
    }
    ++it;
  }
}

void SceneManager::ApplyPendingSwitch() {
  if (S().switchTo.empty()) return;
  std::string name;
  name.swap(S().switchTo);
  std::shared_ptr<AsyncOperation> op = std::move(S().switchOp);
  SwitchTo(name);
  if (op) {
    op->progress_ = 1.0f;
    op->done_ = true;
    if (op->completed) op->completed();
  }
}

void SceneManager::LoadSceneNow(const std::string& name) {
  if (!IsRegistered(name)) {
    Log::Error(Log::Line("Scene '", name, "' is not registered"));
    return;
  }
  SwitchTo(name);
}

void SceneManager::SwitchTo(const std::string& name) {
  // The old scene goes first, so the new scene's singletons never meet the old ones.
  std::vector<GameObject*> left = DestroyRoots(S().active.get());
  S().active = std::make_unique<Scene>(name);
  AdoptRoots(left);
  Builder builder = S().builders[name];  // a copy: the builder may register scenes
  CreationBatch batch;
  builder();
}

void SceneManager::UnloadAll() {
  S().loads.clear();
  S().switchTo.clear();
  S().switchOp.reset();
  DestroyRoots(S().active.get());
  DestroyRoots(S().persistent.get());
  // Again: what the persistent scene's callbacks made went to the active scene.
  std::vector<GameObject*> left = DestroyRoots(S().active.get());
  S().active = std::make_unique<Scene>("Untitled");
  AdoptRoots(left);
}

std::vector<GameObject*> SceneManager::DestroyRoots(Scene* scene) {
  // By id and again until none are left: destruction callbacks may destroy other roots, move
  // them away, or take children out to the root, and no object may outlive its scene.
  for (int round = 0; round < kTeardownRounds && !scene->roots_.empty(); ++round) {
    std::vector<ObjectId> ids;
    ids.reserve(scene->roots_.size());
    for (GameObject* root : scene->roots_) ids.push_back(root->id());
    for (const ObjectId& id : ids) {
      auto* root = static_cast<GameObject*>(ObjectRegistry::Resolve(id));
      if (root != nullptr && root->scene_ == scene) ObjectLifetime::DestroyNow(root);
    }
  }
  if (!scene->roots_.empty()) {
    Log::Error(Log::Line("Scene '", scene->name(), "': destruction callbacks kept making objects; ",
                         scene->roots_.size(), " left alive"));
  }
  return scene->roots_;
}

void SceneManager::AdoptRoots(const std::vector<GameObject*>& roots) {
  for (GameObject* root : roots) {
    root->scene_ = S().active.get();
    S().active->AddRoot(root);
  }
}
