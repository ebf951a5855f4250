#pragma once
// Scenes are registered by name as builders: a function that creates the scene's objects.
// Loading a scene destroys every object of the active scene (but those marked to survive
// loads), builds the new one and wakes it as a whole.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/AsyncOperation.h"

class Scene;
class GameObject;

class SceneManager {
 public:
  using Builder = std::function<void()>;

  static void Register(const std::string& name, Builder builder);
  static bool IsRegistered(const std::string& name);

  // Switches at the end of the current frame.
  static void LoadScene(const std::string& name);
  // Loads over a few frames; the switch happens at the end of a frame.
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
  // Builds a scene at once (engine start-up; tests).
  static void LoadSceneNow(const std::string& name);

  static Scene* GetActiveScene();
  static Scene* PersistentScene();
  // Active scene first, then the persistent one.
  static std::vector<Scene*> LoadedScenes();

  // Frame loop: progresses async loads (after LateUpdate) and switches (end of frame).
  static void UpdateLoads();
  static void ApplyPendingSwitch();
  // Engine shutdown: destroys everything in every scene.
  static void UnloadAll();

 private:
  static void SwitchTo(const std::string& name);
  // Destroys the scene's roots; returns those that would not go.
  static std::vector<GameObject*> DestroyRoots(Scene* scene);
  // Roots of a scene being freed move to the active one.
  static void AdoptRoots(const std::vector<GameObject*>& roots);
};
