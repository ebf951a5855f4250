#include "services/GamePlayResource.h"

#include "platform/core/GameObject.h"

void GamePlayResource::Awake() {
  Singleton<GamePlayResource>::Awake();
  GameObject::DontDestroyOnLoad(gameObject());
}
