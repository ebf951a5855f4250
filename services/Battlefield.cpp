/*
 * Builds the scenery and the main camera as game objects in code and hands each root object to the
 * caller. The menu's view and the camera's starting place come from one MatchWidth rule, so the
 * same centre, width and screen size give the same position. The camera also carries a MatchWidth
 * component with that width and centre.
 */
#include "services/Battlefield.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "services/MatchWidth.h"

namespace {
// The art is drawn at 80 pixels a unit (1920 pixels across 24 units).
constexpr float kScale = 1.25f;
constexpr float kTileWidth = 24;

struct Layer {
  const char* name;
  const char* sprite;
  float top;     // world units
  float height;  // world units
};
}  // namespace

GameObject* Battlefield::BuildBackdrop() {
  const Layer layers[] = {
      {"Sky", "sprites/battle/bg_sky.svg", kTop, 16.25f},
      {"HillsFar", "sprites/battle/bg_hills_far.svg", 3.0f, 6.75f},
      {"HillsNear", "sprites/battle/bg_hills_near.svg", -0.25f, 5.25f},
      {"Ground", "sprites/battle/bg_ground.svg", kGroundTop, 6.0f},
  };
  GameObject* backdrop = GameObject::Create("Battlefield");
  int order = 0;
  for (const Layer& layer : layers) {
    const std::shared_ptr<Sprite> sprite = Sprite::LoadAsset(layer.sprite);
    for (int tile = -1; tile <= 1; ++tile) {
      GameObject* go = GameObject::Create(std::string(layer.name) + (tile == 0 ? "" : tile < 0 ? "Left" : "Right"),
                                          backdrop->transform());
      // The position is the tile's middle, hence top minus half the height: the ground, top -3.75
      // and 6 high, sits at y -6.75 and ends at kBottom, -9.75. Tiles centre on x -24, 0 and 24.
      go->transform()->SetLocalPosition({tile * kTileWidth, layer.top - layer.height / 2});
      go->transform()->SetLocalScale({kScale, kScale});
      auto* sr = go->AddComponent<SpriteRenderer>();
      sr->sprite = sprite;
      sr->SetSortingLayerName("Background");
      // The layers overlap in height, so the order decides what covers what: sky 0 up to ground 3,
      // shared by a layer's three tiles.
      sr->sortingOrder = order;
    }
    ++order;
  }
  return backdrop;
}

Vec2 Battlefield::MenuView(int screenWidth, int screenHeight) {
  return MatchWidth::CentreKeepingBottom(kMenuView, kMenuWidth, screenWidth, screenHeight);
}

GameObject* Battlefield::BuildCamera(Vec2 centre, float width) {
  GameObject* go = GameObject::Create("Main Camera");
  go->tag = Camera::kMainTag;
  go->transform()->SetPosition(MatchWidth::CentreKeepingBottom(centre, width, Screen::width(), Screen::height()));
  auto* camera = go->AddComponent<Camera>();
  // Half the view's height at 16:9: a width of 24 gives 6.75, a view 13.5 units high.
  camera->orthographicSize = width * 0.5f * 9.0f / 16.0f;
  auto* match = go->AddComponent<MatchWidth>();
  match->sceneWidth = width;
  match->centreAt16by9 = centre;
  return go;
}
