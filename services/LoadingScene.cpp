#include "services/LoadingScene.h"

#include "platform/core/GameObject.h"
#include "services/GamePlayResource.h"
#include "services/HubTemplates.h"
#include "services/SplashLoader.h"

void LoadingScene::Build() {
  // The hub first: it is created before the loading screen. Both share the object that
  // survives the switch to the main scene, so the loading routine sees the load through.
  GameObject* resource = GameObject::Create("GamePlayResource");
  auto* hub = resource->AddComponent<GamePlayResource>();
  hub->CloneablePrefab = &HubTemplates::Cloneable();
  resource->AddComponent<SplashLoader>();
}
