#include "services/LoadingScene.h"

#include "platform/core/GameObject.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Screens.h"
#include "services/Battlefield.h"
#include "services/GamePlayResource.h"
#include "services/HubTemplates.h"
#include "services/LoadingScreen.h"
#include "services/SplashLoader.h"

namespace {
// Icons by name from the screens' icon folder, in the order given.
std::vector<std::shared_ptr<Sprite>> Icons(std::initializer_list<const char*> names) {
  std::vector<std::shared_ptr<Sprite>> sprites;
  for (const char* name : names) sprites.push_back(Sprite::LoadAsset(std::string("sprites/icons/") + name + ".svg"));
  return sprites;
}
}  // namespace

void LoadingScene::Build() {
  // The hub first: it is created before the loading screen. Both share the object that
  // survives the switch to the main scene, so the loading routine sees the load through.
  GameObject* resource = GameObject::Create("GamePlayResource");
  auto* hub = resource->AddComponent<GamePlayResource>();
  hub->CloneablePrefab = &HubTemplates::Cloneable();
  hub->FlyTextPrefab = &HubTemplates::FlyText();
  // By Category (helmet, shield, armour, weapon) and by Rarity (Common to SuperRare).
  hub->ItemCategorySprite = Icons({"category_helmet", "category_shield", "category_armor", "category_weapon"});
  hub->ItemRankSprite = Icons({"frame_common", "frame_uncommon", "frame_special", "frame_rare", "frame_superrare"});
  hub->ItemMaterialSprite = Icons({"piece_helmet", "piece_shield", "piece_armor", "piece_weapon"});
  auto* splash = resource->AddComponent<SplashLoader>();

  // The battlefield as the menu will show it, so the main scene takes over without a jump.
  Battlefield::BuildCamera(Battlefield::kMenuView, Battlefield::kMenuWidth);
  Battlefield::BuildBackdrop();

  // A missing layout leaves a blank screen, but the game still loads.
  const LoadingScreen* screen = Screens::Load<LoadingScreen>();
  splash->ProgressBar = screen->ProgressBar;
  splash->Txt = screen->Txt;
  splash->TxtTip = screen->TxtTip;
}
