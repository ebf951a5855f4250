#pragma once
// The real game booted into its menu with a record that owns items, and the ways a player
// reaches the equipment screens: the menu's Gear button, the tabs, the cards by their place
// in the list, the popups' buttons.
#include <map>
#include <string>
#include <vector>

#include "battle/GameplayController.h"
#include "battle/PlayerController.h"
#include "battle/SkinController.h"
#include "platform/anim/Skeleton.h"
#include "platform/anim/SkeletonComponent.h"
#include "platform/anim/SkeletonData.h"
#include "platform/anim/Skin.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Image.h"
#include "services/GamePlayResource.h"
#include "platform/ui/Text.h"
#include "tests/game_ui/MenuFixture.h"
#include "ui/HeroDisplay.h"
#include "ui/equipment/EvolveUIController.h"
#include "ui/equipment/InventoryController.h"
#include "ui/equipment/ItemDetailController.h"
#include "ui/equipment/ItemInventoryPrefab.h"
#include "ui/equipment/MaterialInventoryPrefab.h"

class EquipmentTest : public MenuTest {
 public:
  struct Owned {
    std::string id;
    int rarity = 0;
    int level = 1;
    bool worn = false;
    bool fresh = false;
  };

 protected:

  // A record at checkpoint 7 that owns these items (by index), pieces and coins.
  static nlohmann::json RecordWith(const std::vector<Owned>& items, int gold = 0,
                                   std::vector<int> materials = {0, 0, 0, 0}, int checkpoint = 7) {
    nlohmann::json record = Record();
    record["CheckPoint"] = checkpoint;
    record["FirstTime"] = false;
    record["EarnedDailyReward"] = true;
    record["Gold"] = gold;
    record["Materials"] = materials;
    nlohmann::json inventory = nlohmann::json::array();
    std::vector<int> equipped{-1, -1, -1, -1};
    for (size_t i = 0; i < items.size(); ++i) {
      const Owned& o = items[i];
      const int category = CategoryOf(o.id);
      inventory.push_back({{"ID", o.id}, {"Name", o.id}, {"Rarity", o.rarity}, {"Category", category},
                           {"Level", o.level}, {"IID", static_cast<int>(i)}, {"Equipped", o.worn},
                           {"Removed", false}, {"New", o.fresh}});
      if (o.worn) equipped[static_cast<size_t>(category)] = static_cast<int>(i);
    }
    record["Inventory"] = inventory;
    record["Equipped"] = equipped;
    return record;
  }

  // The kinds of the catalogue's items the tests use.
  static int CategoryOf(const std::string& id) {
    static const std::map<std::string, int> kinds{
        {"eq1", 0},  {"eq2", 0},  {"eq3", 0},  {"eq5", 0},  {"eq8", 1},  {"eq9", 1},  {"eq10", 1}, {"eq13", 1},
        {"eq15", 2}, {"eq16", 2}, {"eq18", 2}, {"eq20", 2}, {"eq22", 3}, {"eq23", 3}, {"eq26", 3}, {"eq28", 3}};
    return kinds.at(id);
  }

  static constexpr const char* kList = "UIController/InventoryUI/Right/ScrollRectInventory/Viewport/Content/ItemCard";

  static InventoryController* inventory() { return hub()->InventoryController.Get(); }
  static ItemDetailController* detail() { return hub()->ItemDetailController.Get(); }
  static EvolveUIController* ceremony() { return hub()->EvolveUIController.Get(); }
  static HeroDisplay* hero() { return hub()->PlayerTransform->gameObject()->GetComponent<HeroDisplay>(); }
  static GameplayController* battle() { return GameplayController::Existing(); }

  void Click(const std::string& path) { game().Run("click " + path); }
  // The list's card at place i.
  void TapCard(int i) { Click(kList + std::to_string(i)); }
  // The place of the card the list shows an item on.
  static int CardOf(int iid) {
    const auto& cards = inventory()->ItemInventoryPrefabs;
    for (size_t i = 0; i < cards.size(); ++i) {
      const ItemInventoryPrefab* card = cards[i].Get();
      if (card->gameObject()->activeSelf() && card->ItemInventoryInfo->IID == iid) return static_cast<int>(i);
    }
    ADD_FAILURE() << "no card shows item " << iid;
    return 0;
  }

  // Through the menu's Gear button; the menu has gone (taps reach the screen) 0.5 s later.
  void OpenInventory() {
    Click("UIController/MainMenuUI/Bottom/btnInventory");
    game().Wait(0.5);
  }
  void OpenPart(const char* tab) {
    Click(std::string("UIController/InventoryUI/Right/PartTabs/") + tab);
    game().Frames(3);
  }
  void OpenDetailOf(int card) {
    TapCard(card);
    game().Frames(2);
  }

  // The items the list shows, by index in the inventory.
  static std::vector<int> Shown() {
    std::vector<int> iids;
    for (const ItemInventory* item : inventory()->ShownCards()) iids.push_back(item->IID);
    return iids;
  }
  static ItemInventory& Item(int iid) { return store()->Inventory.at(static_cast<size_t>(iid)); }
  // The hero's live skin holds every attachment of this part skin ("shield/eq10").
  static bool Wears(const std::string& part) {
    SkinController* skin = PlayerController::Existing()->SkinController.Get();
    SkeletonComponent* skeleton = skin != nullptr ? skin->skeleton() : nullptr;
    if (skeleton == nullptr || skeleton->skeleton() == nullptr || skeleton->skeleton()->skin() == nullptr) return false;
    const Skin* wanted = skeleton->skeletonData()->FindSkin(part);
    if (wanted == nullptr || wanted->empty()) return false;
    const Skin& live = *skeleton->skeleton()->skin();
    for (const SkinEntry& entry : wanted->Entries()) {
      if (live.GetAttachment(entry.slotIndex, entry.name) != entry.attachment.get()) return false;
    }
    return true;
  }
  static std::string TextOf(const Ref<Text>& text) { return text ? text->text() : "(none)"; }
};
