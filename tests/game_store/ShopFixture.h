#pragma once
// The real game booted into its menu, with the shop at hand: opening it, its widgets by
// path, records with items, and draws from a seeded or scripted random source.
#include <deque>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/sys/RandomStream.h"
#include "platform/ui/RectTransform.h"
#include "store/DrawRandom.h"
#include "tests/game_ui/MenuFixture.h"
#include "ui/store/ShopUIController.h"

// Draws given value by value; once the script runs out, a seeded stream goes on.
class ScriptedRandom : public DrawRandom {
 public:
  explicit ScriptedRandom(uint64_t seed = 7) : DrawRandom(stream_), stream_(seed) {}
  std::deque<float> values;
  std::deque<int> ranges;  // taken as they are (the caller keeps them in range)
  float Value() override {
    if (values.empty()) return DrawRandom::Value();
    const float v = values.front();
    values.pop_front();
    return v;
  }
  int Range(int minInclusive, int maxExclusive) override {
    if (ranges.empty()) return DrawRandom::Range(minInclusive, maxExclusive);
    const int v = ranges.front();
    ranges.pop_front();
    return v;
  }

 private:
  RandomStream stream_;
};

class ShopTest : public MenuTest {
 protected:
  static constexpr const char* kShop = "UIController/ShopUIController/";
  static constexpr const char* kChests = "UIController/ShopUIController/Pages/Viewport/Content/Page1/Body/";
  static constexpr const char* kView = "UIController/ShopUIController/OpenChestAnim/";

  static ShopUIController* shop() { return hub()->ShopUIController.Get(); }

  // An item of the built-in catalogue as the record stores it.
  static nlohmann::json Item(const std::string& id, int category, int rarity, int iid, bool equipped = false,
                             bool removed = false) {
    return {{"ID", id},         {"Name", id},      {"Rarity", rarity},     {"Category", category}, {"Level", 1},
            {"IID", iid},       {"Equipped", equipped}, {"Removed", removed}, {"New", false}};
  }

  void OpenShop() {
    shop()->OnOpen();
    game().Wait(0.5);
    ASSERT_TRUE(shop()->isOpening);
  }
  void Click(const std::string& path) { game().Run("click " + path); }
  int Gems() const { return DataManager::Instance()->Gem; }
  size_t Items() const { return DataManager::Instance()->Inventory.size(); }
  const ItemInventory& LastItem() const { return DataManager::Instance()->Inventory.back(); }
};
