// Every sprite the game looks up by name in the two packaged sprite folders is there.
#include <gtest/gtest.h>

#include "HubTestSupport.h"
#include "data/DatasetSelection.h"
#include "platform/render/Sprite.h"
#include "platform/sys/Log.h"

using namespace hub_test;

namespace {
// Parts the soldiers and minibosses wear and throw, and the shots fired by kind name.
const char* const kSoldierParts[] = {
    "spear_weapon",   "spear_helmet",   "spear_shield",    "cross_weapon",  "cross_helmet",  "bow_weapon",
    "bow_helmet",     "sword_weapon",   "sword_helmet",    "sword_shield",  "bomb_weapon",   "bomb_helmet",
    "lance_weapon",   "lance_helmet",   "lance_shield",    "minion_weapon", "minion_helmet", "minion_shield",
    "skeleton_weapon", "skeleton_helmet", "skeleton_shield", "flower_weapon", "flower_helmet", "flower_shield",
    "mage_weapon",    "mage_helmet",    "mage_shield",     "ninja_weapon",  "ninja_helmet",  "ninja_shield",
    "mb1_weapon",     "mb2_weapon",     "mb3_weapon",
};
// These are looked up in the equipment folder along with the worn parts, not among the icons.
const char* const kShots[] = {"bow_bullet1", "cross_bullet1", "flower_bullet", "mbbow_bullet1"};
}  // namespace

// Boots the game so that the hub's own two loaders are tested, then asks them for the built-in
// catalogue's item IDs and for the fixed names above.
TEST(SpriteNamesTest, EveryNameTheGameLooksUpIsLoadedWithItsImage) {
  auto game = Boot(Start().Url(UnreachableUrl()));
  const GamePlayResource* hub = GamePlayResource::Existing();
  ASSERT_NE(hub, nullptr);
  ASSERT_NE(hub->EquipmentSpriteLoader, nullptr);
  ASSERT_NE(hub->IconEquipmentSpriteLoader, nullptr);
  const SpriteLoader& parts = *hub->EquipmentSpriteLoader;
  const SpriteLoader& icons = *hub->IconEquipmentSpriteLoader;
  EXPECT_EQ(parts.folderPath, "equipment");
  EXPECT_EQ(icons.folderPath, "icon_equipment");

  // The ASSERT leaves only this lambda, so a missing sprite skips its own remaining checks while
  // the loops carry on and report further missing names. The name check also rules out some other
  // sprite being returned in its place, and the size checks rule out an empty image area.
  auto expectSprite = [](const SpriteLoader& loader, const std::string& name) {
    const std::shared_ptr<Sprite> sprite = loader.GetSprite(name);
    ASSERT_NE(sprite, nullptr) << loader.folderPath << ": " << name;
    EXPECT_EQ(sprite->name(), name);
    EXPECT_GT(sprite->rect().w, 0) << name;
    EXPECT_GT(sprite->rect().h, 0) << name;
  };

  // The hero wears and throws his items by their IDs, and "none" without a weapon.
  const DatasetSelectionResult builtIn = DatasetSelection::Select(DatasetSelection::Texts{});
  // The item list is optional and must be present before it is dereferenced on the next line.
  ASSERT_TRUE(builtIn.datasets.DataItemInventory.ItemInventories.has_value());
  const auto& catalogue = *builtIn.datasets.DataItemInventory.ItemInventories;
  // Pinning the count keeps the loop from passing on an empty or shortened catalogue. It has to
  // change along with the built-in item list.
  ASSERT_EQ(catalogue.size(), 33u);
  // An item needs a sprite under the same ID in both folders, one to wear and one for its icon.
  for (const ItemInventoryBase& item : catalogue) {
    expectSprite(parts, item.ID);
    expectSprite(icons, item.ID);
  }
  expectSprite(parts, "none");
  for (const char* name : kSoldierParts) expectSprite(parts, name);
  for (const char* name : kShots) expectSprite(parts, name);

  // What is not there reads as nothing.
  EXPECT_EQ(parts.GetSprite("no_such_part"), nullptr);
  // "none" exists among the parts but not among the icons, so the two loaders do not share their
  // names.
  EXPECT_EQ(icons.GetSprite("none"), nullptr);
  EXPECT_EQ(parts.GetSprite(""), nullptr);
}

TEST(SpriteNamesTest, TheTwoFolderNamesMapToTheirPackagedFolders) {
  EXPECT_EQ(SpriteLoader::AssetFolder("equipment"), "sprites/equipment");
  EXPECT_EQ(SpriteLoader::AssetFolder("icon_equipment"), "sprites/icon_equipment");
  // Capture has to start before the loader is built, since the constructor is what reads the
  // folder and logs the message.
  Log::StartCapture();
  const SpriteLoader empty("no_such_folder");
  EXPECT_TRUE(empty.Sprites.empty());
  EXPECT_TRUE(Log::CapturedContains("no sprite found in sprites/no_such_folder"));
}

// Compares whole lists, so a swapped, missing or extra entry fails as much as a wrong name.
TEST(SpriteNamesTest, TheHubsIconListsFollowCategoryAndRarityOrder) {
  auto game = Boot(Start().Url(UnreachableUrl()));
  const GamePlayResource* hub = GamePlayResource::Existing();
  ASSERT_NE(hub, nullptr);
  auto names = [](const std::vector<std::shared_ptr<Sprite>>& list) {
    std::vector<std::string> out;
    // A null entry becomes "(missing)" and shows up in the failed comparison at its own position.
    for (const auto& s : list) out.push_back(s ? s->name() : "(missing)");
    return out;
  };
  EXPECT_EQ(names(hub->ItemCategorySprite),
            (std::vector<std::string>{"category_helmet", "category_shield", "category_armor", "category_weapon"}));
  EXPECT_EQ(names(hub->ItemRankSprite), (std::vector<std::string>{"frame_common", "frame_uncommon", "frame_special",
                                                                   "frame_rare", "frame_superrare"}));
  // Pieces run in the same order as the categories above: helmet, shield, armor, weapon.
  EXPECT_EQ(names(hub->ItemMaterialSprite),
            (std::vector<std::string>{"piece_helmet", "piece_shield", "piece_armor", "piece_weapon"}));
}
