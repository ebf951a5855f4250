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
  BootAt(10, 1000, {1, 1}, {0, 0, 0, 0, 0, 2});
  OpenSkillPage();
  Click(kSkills + "Multi");
  EXPECT_EQ(store()->Gold, 1000 - 420);
  EXPECT_EQ(store()->UsedSkill, (std::vector<int>{1, 1, 5})) << "the free third slot takes one at once";
  EXPECT_EQ(store()->Skills[5], 1) << "from the stock; the five wait for the popup";
  ASSERT_TRUE(hub()->RewardUIController->IsOpen());
  ClaimRewards();
  EXPECT_EQ(store()->Skills[5], 6);
  const std::vector<nlohmann::json> bought = Events("BuySkill");
  ASSERT_FALSE(bought.empty());
  EXPECT_EQ(bought.back()["type"], "Multi");

  // With every slot taken the next buy goes to the stock whole, at the same price.
  Click(kSkills + "Multi");
  EXPECT_EQ(store()->Gold, 1000 - 2 * 420);
  EXPECT_EQ(store()->UsedSkill, (std::vector<int>{1, 1, 5}));
  ClaimRewards();
  EXPECT_EQ(store()->Skills[5], 11);
  for (int other = 0; other < 5; ++other) EXPECT_EQ(store()->Skills[size_t(other)], 0) << other;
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
