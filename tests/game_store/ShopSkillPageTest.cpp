// The shop's skill page played through the game: one offer per kind, priced by the frontier,
// a buy that pays in coins, puts one into a free slot and hands out the rest on the reward
// popup's close, and the gem-for-coins dialog when the coins are short.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/enums/ManaSkillType.h"
#include "platform/ui/Text.h"
#include "state/DataManager.h"
#include "tests/game_store/ShopFixture.h"
#include "ui/RewardUIController.h"
#include "ui/equipment/SkillShop.h"
#include "ui/store/UseGemUIController.h"

namespace {

const std::string kSkills = "UIController/ShopUIController/Pages/Viewport/Content/Page5/SkillShops/";

class ShopSkillPage : public ShopTest {
 protected:
  void BootAt(int checkpoint, int gold, std::vector<int> queued, std::vector<int> stock) {
    nlohmann::json record = ClaimedToday();
    record["CheckPoint"] = checkpoint;
    record["Gold"] = gold;
    record["UsedSkill"] = std::move(queued);
    record["Skills"] = std::move(stock);
    Boot(record);
  }
  // Through the skill tab, as a player gets there.
  void OpenSkillPage() {
    OpenShop();
    Click(std::string(kShop) + "Tabs/HTab5/Tab5");
    game().Wait(1);
    ASSERT_EQ(shop()->curIndex, ShopUIController::kSkillPage);
  }
  static std::string TextAt(const std::string& path) {
    const GameObject* go = GameObject::Find(kSkills + path);
    const Text* text = go != nullptr ? go->GetComponent<Text>() : nullptr;
    return text != nullptr ? text->text() : "<missing " + path + ">";
  }
  static bool ShownAt(const std::string& path) {
    const GameObject* go = GameObject::Find(kSkills + path);
    return go != nullptr && go->activeInHierarchy();
  }
};

TEST_F(ShopSkillPage, EveryKindIsOfferedAtTheFrontiersPriceInCoins) {
  struct Case {
    int checkpoint;
    std::string price;
  };
  // 300 up to checkpoint 6, then 30 more a checkpoint (the cap of 800 lies past the last).
  const Case cases[] = {{6, "300"}, {7, "330"}, {10, "420"}, {20, "720"}};
  for (const Case& c : cases) {
    BootAt(c.checkpoint, 0, {}, {0, 0, 0, 0, 0, 0});
    OpenSkillPage();
    ASSERT_EQ(shop()->SkillShops.size(), static_cast<size_t>(kManaSkillTypeCount));
    for (int i = 0; i < kManaSkillTypeCount; ++i) {
      const auto type = static_cast<ManaSkillType>(i);
      const std::string offer = std::string(ManaSkillTypeName(type)) + "/";
      EXPECT_EQ(shop()->SkillShops[size_t(i)]->ManaSkillType, type);
      EXPECT_EQ(TextAt(offer + "Price/TxtPrice"), c.price) << c.checkpoint << " " << offer;
      EXPECT_EQ(TextAt(offer + "TxtName"), std::string(ManaSkillTypeName(type)));
      EXPECT_EQ(TextAt(offer + "TxtAmount"), "x5");
      EXPECT_TRUE(ShownAt(offer + "Price/IconGold"));
      EXPECT_FALSE(ShownAt(offer + "Price/IconGem")) << "gems are for the battle's second and third buys only";
    }
  }
}

TEST_F(ShopSkillPage, ABuyPaysInCoinsFillsAFreeSlotAndHandsOutFiveWhenThePopupCloses) {
  struct Case {
    std::vector<int> queued;
    int stock;
    std::vector<int> queueAfter;
    int stockAfter;
  };
  const Case cases[] = {
      {{1, 1}, 2, {1, 1, 5}, 6},     // the third slot takes one from the stock at once
      {{1, 1, 0}, 2, {1, 1, 0}, 7},  // no free slot: all five to the stock
  };
  for (const Case& c : cases) {
    BootAt(10, 1000, c.queued, {0, 0, 0, 0, 0, c.stock});
    OpenSkillPage();
    Click(kSkills + "Multi");
    EXPECT_EQ(store()->Gold, 1000 - 420);
    EXPECT_EQ(store()->UsedSkill, c.queueAfter);
    EXPECT_EQ(store()->Skills[5], c.queueAfter.size() > c.queued.size() ? c.stock - 1 : c.stock)
        << "the rest waits for the popup";
    const RewardUIController* popup = hub()->RewardUIController.Get();
    ASSERT_TRUE(popup != nullptr && popup->IsOpen());
    ClaimRewards();
    EXPECT_EQ(store()->Skills[5], c.stockAfter);
    for (int other = 0; other < 5; ++other) EXPECT_EQ(store()->Skills[size_t(other)], 0) << other;
    const std::vector<nlohmann::json> bought = Events("BuySkill");
    ASSERT_FALSE(bought.empty());
    EXPECT_EQ(bought.back()["type"], "Multi");
  }
}

TEST_F(ShopSkillPage, ShortCoinsAskToPayTheDifferenceInGemsAndNothingIsTakenBeforeThat) {
  BootAt(6, 100, {}, {0, 0, 0, 0, 0, 0});
  OpenSkillPage();
  Click(kSkills + "Fire");
  EXPECT_EQ(store()->Gold, 100);
  EXPECT_TRUE(store()->UsedSkill.empty());
  const UseGemUIController* dialog = hub()->UseGemUIController.Get();
  ASSERT_TRUE(dialog != nullptr && dialog->IsOpen());
  EXPECT_EQ(dialog->Price(), 300);
  EXPECT_FALSE(hub()->RewardUIController->IsOpen());
}

}  // namespace
