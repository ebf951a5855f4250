// The reward icons: the run's step rule, the flights of the hub into the currency bar
// (burst, pause, a run of at most four units a frame onto where the target was), the pickups
// that fall onto the landing line and lie there until sent on, the looks and their cards,
// the "x2" badge on real time and the icons' sorting; and a soldier's drops, which lie as
// pickups until the clear and credit their counters when they land.
#include <map>
#include <set>
#include <vector>

#include "battle/FylingCoinGem.h"
#include "battle/enemies/EnemyController.h"
#include "battle/enemies/SpawnPointController.h"
#include "platform/core/Time.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/GamePlayResource.h"
#include "tests/game_ui/MenuFixture.h"
#include "tools/SmartPool.h"
#include "ui/CurrencyUIController.h"

namespace {
// Spawns icons through the hub and reads back what they show from active flags, texts and sprites,
// so a test sees the result on screen and not just the type that was asked for.
class RewardIconTest : public MenuTest {
 protected:
  // The time scale is global. A test that stops the time and then fails a fatal check would
  // otherwise leave later tests standing still.
  void TearDown() override { Time::SetTimeScale(1); }

  // Finds icons by component, not by IsFlying(), so pickups lying on the field count too. Landed
  // icons are inactive and drop out of the list, which the stamina test relies on.
  static std::vector<FylingCoinGem*> Flying() { return GameObject::FindObjectsOfType<FylingCoinGem>(); }
  // A look that isn't set counts as not shown.
  static bool Shown(const Ref<GameObject>& look) { return look && look->activeSelf(); }
  // The names of the looks an icon shows.
  static std::set<std::string> Looks(const FylingCoinGem& icon) {
    // Comparing the whole set with a single name proves two things at once: the wanted look is on
    // and the other looks are off.
    std::set<std::string> out;
    for (const Ref<GameObject>& look :
         {icon.Coin, icon.Gold, icon.Gem, icon.Equip, icon.Material, icon.Skill, icon.Stamina})
      if (Shown(look)) out.insert(look->name);
    // EXP is a text component and not an object of its own, so its owner's flag is read and the
    // name is written out here.
    if (icon.EXP->gameObject()->activeSelf()) out.insert("EXP");
    return out;
  }
  // Gives null when the path, the image or its sprite is absent. Sprites are compared by address,
  // so a match means the very same sprite object.
  static const Sprite* SpriteOf(const FylingCoinGem& icon, const char* path) {
    GameObject* go = icon.gameObject()->transform()->Find(path) ? icon.gameObject()->transform()->Find(path)->gameObject()
                                                                 : nullptr;
    const Image* image = go != nullptr ? go->GetComponent<Image>() : nullptr;
    return image != nullptr ? image->sprite().get() : nullptr;
  }
  // A missing path or text reads as an empty string, which fails a comparison with any expected
  // label instead of crashing.
  static std::string TextOf(const FylingCoinGem& icon, const char* path) {
    Transform* t = icon.gameObject()->transform()->Find(path);
    const Text* text = t != nullptr ? t->GetComponent<Text>() : nullptr;
    return text != nullptr ? text->text() : "";
  }

  // Puts the rarely used arguments last so that tests can leave them out; the hub takes the x2
  // flag first. With `now` true the icon starts towards its target by itself, with false it waits
  // as a pickup until DoCoinEffect(). A null `des` means there is nothing to fly to.
  FylingCoinGem* Spawn(CoinGemType type, Vec2 at, Ref<Transform> des, std::function<void()> arrival, bool now,
                       int qty = 1, std::optional<ItemInventory> item = std::nullopt,
                       Category category = Category::Helmet, ManaSkillType skill = ManaSkillType::Freeze,
                       bool x2 = false, const std::string& label = "") {
    return hub()->SpawnFlyingCoinGem(x2, 0.2f, at, type, std::move(des), std::move(arrival), now, qty, std::move(item),
                                     category, skill, label);
  }
};
}  // namespace

TEST(RewardIconStepTest, TheRunsStepGrowsByFrameTimeOverDistanceAndNeverPassesFourUnitsAFrame) {
  struct Case {
    float step, dt, d, next;
  };
  const Case cases[] = {
      {1.f, 0.5f, 10.f, 1.05f},   // below the cap: + frame time / d
      {3.99f, 0.5f, 0.1f, 4.f},   // growing past the cap stops at it
      {6.f, 0.016f, 30.f, 4.f},   // a start step of 4 or more moves 4 from the start
      {4.f, 0.016f, 30.f, 4.f},
      {0.f, 0.02f, 0.f, 4.f},     // no distance: the step is the cap (the run is over at once)
  };
  // Traced: 1 + 0.5 / 10 = 1.05 stays below the cap, while 3.99 + 0.5 / 0.1 = 8.99 is cut to 4.
  // The row with distance 0 must give the cap and not the result of a division by zero.
  for (const Case& c : cases) EXPECT_FLOAT_EQ(FylingCoinGem::NextStep(c.step, c.dt, c.d), c.next) << c.step;

  // StepToward returns the new position, not the offset: 4 units along a way of 10 end at x = 4.
  EXPECT_EQ(FylingCoinGem::StepToward({0, 0}, {10, 0}, 4), Vec2(4, 0));
  EXPECT_EQ(FylingCoinGem::StepToward({0, 0}, {0.5f, 0}, 4), Vec2(0.5f, 0)) << "never past the destination";
  // Within 0.05 on both axes it is put exactly there.
  EXPECT_EQ(FylingCoinGem::StepToward({0, 0}, {1, 0.03f}, 0.96f), Vec2(1, 0.03f));
  // The way is about 1.118 long, so a step of 1 ends near (0.894, 0.447), more than 0.05 short on
  // x, and is not snapped. In the case above, a step of 0.96 ends near (0.960, 0.029), within 0.05
  // on both axes, so it is.
  EXPECT_NE(FylingCoinGem::StepToward({0, 0}, {1, 0.5f}, 1.f), Vec2(1, 0.5f));
}

TEST_F(RewardIconTest, CoinsFlyFromTheirPlaceIntoTheBarsCoinAndTheBarCountsThemInAsTheyLand) {
  nlohmann::json record = Record();
  record["Gold"] = 50;
  Boot(record);
  CurrencyUIController* bar = hub()->CurrencyUIController.Get();
  // Read before the flight, because the icons aim at where the coin was when they were spawned.
  const Vec2 target = bar->IconGold->position();
  // The start is about 6.7 units away, more than one step of 4, so the run can't be over in a
  // single frame.
  const Vec2 from = target + Vec2{-6, -3};
  hub()->SpawnGold(100, from);
  const std::vector<FylingCoinGem*> icons = Flying();
  // Fatal bounds: with no icons the loops below would check nothing and still pass.
  ASSERT_GE(icons.size(), 6u);
  ASSERT_LE(icons.size(), 9u);
  for (const FylingCoinGem* icon : icons) {
    EXPECT_EQ(Looks(*icon), std::set<std::string>{"Gold"});
    EXPECT_EQ(icon->transform()->parent(), hub()->transform()) << "spawned under the hub";
    EXPECT_EQ(icon->transform()->localScale(), Vec2(0.8f, 0.8f));
    EXPECT_EQ(icon->canvasSelf->sortingOrder, FylingCoinGem::kOrderOverScreens) << "no battle runs";
    EXPECT_TRUE(icon->IsFlying());
  }
  EXPECT_EQ(bar->TxtGold->text(), "50") << "credited now, shown as it lands";
  // The store has the full 50 + 100 at once; only the bar's text lags behind and catches up with
  // the landings.
  EXPECT_EQ(store()->Gold, 150);

  // Frame by frame: the burst, the pause and the run; no frame moves an icon more than four
  // units, and each ends exactly on the coin.
  std::map<const FylingCoinGem*, Vec2> last;
  for (const FylingCoinGem* icon : icons) {
    EXPECT_EQ(icon->transform()->position(), from);
    // The map holds the icons still in the air with the place each was last seen.
    last[icon] = from;
  }
  std::vector<int> shown;
  // At most 180 frames, three seconds at 60 a second, so an icon that gets stuck ends the loop and
  // fails the check after it.
  for (int frame = 0; frame < 180 && !last.empty(); ++frame) {
    game().Frames(1);
    for (auto it = last.begin(); it != last.end();) {
      const FylingCoinGem* icon = it->first;
      if (!icon->gameObject()->activeSelf()) {
        // The stored place is from the last frame the icon was still active. It must therefore be
        // seen exactly on the target before it is put away.
        EXPECT_EQ(it->second, target) << "it landed exactly where the coin was";
        EXPECT_EQ(icon->transform()->parent(), SmartPool::Instance()->transform()) << "back in the pool";
        // erase() hands back the next entry; advancing the erased iterator would be undefined.
        it = last.erase(it);
        continue;
      }
      // The small allowance absorbs float rounding on a step of exactly the maximum.
      EXPECT_LE(Vec2::Distance(it->second, icon->transform()->position()), FylingCoinGem::kMaxStep + 1e-4f);
      it->second = icon->transform()->position();
      ++it;
    }
    // std::stoi stops at the first character that isn't a digit, so this reading needs plain
    // numbers; the amounts here run from 50 to 150.
    const int now = std::stoi(bar->TxtGold->text());
    // Records a value only when it changes. One jump from 50 to 150 would leave two entries, so
    // three or more prove at least one step in between.
    if (shown.empty() || shown.back() != now) shown.push_back(now);
  }
  EXPECT_TRUE(last.empty()) << "every icon arrived within three seconds";
  EXPECT_EQ(bar->TxtGold->text(), "150");
  EXPECT_EQ(hub()->GoldInFlight(), 0);
  EXPECT_GE(shown.size(), 3u) << "the counter rose share by share";
}

TEST_F(RewardIconTest, StaminaIconsShowOnlyTheirLookAtTwiceTheSize) {
  Boot(Record());
  hub()->SpawnStamina({0, 0});
  const std::vector<FylingCoinGem*> icons = Flying();
  ASSERT_EQ(icons.size(), 10u);
  for (const FylingCoinGem* icon : icons) {
    EXPECT_EQ(Looks(*icon), std::set<std::string>{"Stamina"});
    EXPECT_EQ(icon->EXP->text(), "EXP +10") << "the experience text is still written, unseen";
    // Gold icons are spawned at 0.8, so the scale depends on the kind of reward.
    EXPECT_EQ(icon->transform()->localScale(), Vec2(2, 2));
  }
  game().Wait(3);
  EXPECT_TRUE(Flying().empty());
}

TEST_F(RewardIconTest, AnIconWithNothingToFlyToCallsBackAtOnceAndGoesBack) {
  Boot(Record());
  int arrivals = 0;
  FylingCoinGem* icon = Spawn(CoinGemType::Gem, {0, 0}, nullptr, [&] { ++arrivals; }, true);
  ASSERT_NE(icon, nullptr);
  // The callback has already run when the spawn returns. The returned icon is inactive by then but
  // can still be read.
  EXPECT_EQ(arrivals, 1);
  EXPECT_FALSE(icon->gameObject()->activeSelf());
  // Starting an icon that has already gone back must not pay its reward again.
  icon->DoCoinEffect();
  EXPECT_EQ(arrivals, 1) << "a callback runs once";
}

TEST_F(RewardIconTest, APickupFallsOntoTheLandingLineLiesThereAndFliesWhenSentOn) {
  Boot(std::vector<std::string>{"PP_DONE_TUT=1"});
  // A running battle changes the icon's sorting order; without one the hub's icons use the order
  // over the screens.
  Enter(1);
  const Vec2 from{2, 1.5f};
  int arrivals = 0;
  FylingCoinGem* coin =
      Spawn(CoinGemType::Coin, from, hub()->InGameCoinPos, [&] { ++arrivals; }, false, 1, std::nullopt,
            Category::Helmet, ManaSkillType::Freeze, true, "x2");
  ASSERT_NE(coin, nullptr);
  EXPECT_EQ(coin->canvasSelf->sortingOrder, FylingCoinGem::kOrderInBattle) << "over the battle display";
  EXPECT_EQ(Looks(*coin), std::set<std::string>{"Coin"});
  EXPECT_TRUE(Shown(coin->X2));
  EXPECT_EQ(coin->TxtX2->text(), "x2");
  EXPECT_TRUE(coin->IsFalling());

  // The badge goes after 2 s of real time, paused game or not; the fall goes on meanwhile.
  Time::SetTimeScale(0);
  // 1.9 s and then 2.1 s bracket the badge's two seconds. With the scale at 0 no game time passes,
  // so these waits count real time alone.
  game().Wait(1.9);
  EXPECT_TRUE(Shown(coin->X2));
  game().Wait(0.2);
  EXPECT_FALSE(Shown(coin->X2));
  Time::SetTimeScale(1);

  // Checked before any frame runs at normal speed, so the whole fall took place while the game was
  // stopped.
  EXPECT_FALSE(coin->IsFalling());
  const Vec2 lying = coin->transform()->position();
  EXPECT_FLOAT_EQ(lying.y, hub()->GoldBoder->position().y) << "on the landing line";
  EXPECT_LE(std::abs(lying.x - from.x), 0.5f + 1e-4f) << "shifted sideways by at most half a unit";
  EXPECT_EQ(coin->transform()->parent(), hub()->InGameCoinPos->parent()) << "under its target's parent";
  game().Wait(3);
  EXPECT_TRUE(coin->gameObject()->activeSelf()) << "a pickup lies until it is sent on";
  EXPECT_EQ(coin->transform()->position(), lying);
  EXPECT_EQ(arrivals, 0);

  // Taken just before the start, since the run goes to the place its target has at that moment.
  const Vec2 target = hub()->InGameCoinPos->position();
  coin->DoCoinEffect();
  coin->DoCoinEffect();  // a second start changes nothing
  Vec2 seen = lying;
  for (int i = 0; i < 120 && coin->gameObject()->activeSelf(); ++i) {
    // Stored before each frame, so after the loop it holds the last place where the icon was still
    // active, which must be the target itself.
    seen = coin->transform()->position();
    game().Frames(1);
  }
  EXPECT_FALSE(coin->gameObject()->activeSelf());
  EXPECT_EQ(seen, target);
  // Two starts, one arrival: a reward tied to the callback is paid once.
  EXPECT_EQ(arrivals, 1);
}

TEST_F(RewardIconTest, TheCardLooksShowTheItemThePieceAndTheSkill) {
  Boot(Record());
  GamePlayResource* resource = GamePlayResource::Instance();
  // The icons need a destination, or they would go back at once. With `now` false they stay where
  // their looks can be read.
  const Ref<Transform> bar = hub()->CurrencyUIController->IconGold;
  ItemInventory item("eq1", "Sword", Rarity::Rare, Category::Weapon, 7, 0);
  FylingCoinGem* equip = Spawn(CoinGemType::Equip, {0, 0}, bar, nullptr, false, 1, item);
  ASSERT_NE(equip, nullptr);
  EXPECT_EQ(Looks(*equip), std::set<std::string>{"Equip"});
  EXPECT_EQ(TextOf(*equip, "Equip/TxtLevel"), "Lv.7");
  // The frame comes from the item's rarity and the picture from its ID, so the two are checked
  // apart.
  EXPECT_EQ(SpriteOf(*equip, "Equip/Frame"), resource->ItemRankSprite[static_cast<size_t>(Rarity::Rare)].get());
  EXPECT_EQ(SpriteOf(*equip, "Equip/Icon"), resource->IconEquipmentSpriteLoader->GetSprite("eq1").get());

  // No item is passed here: a piece takes its picture from the category argument alone.
  FylingCoinGem* piece = Spawn(CoinGemType::Material, {0, 0}, bar, nullptr, false, 1, std::nullopt,
                               Category::Shield);
  EXPECT_EQ(Looks(*piece), std::set<std::string>{"Material"});
  EXPECT_EQ(SpriteOf(*piece, "Material/Icon"), resource->ItemMaterialSprite[static_cast<size_t>(Category::Shield)].get());

  FylingCoinGem* skill = Spawn(CoinGemType::Skill, {0, 0}, bar, nullptr, false, 3, std::nullopt,
                               Category::Helmet, ManaSkillType::Lightning);
  EXPECT_EQ(Looks(*skill), std::set<std::string>{"Skill"});
  // The quantity argument is the number on the skill card; for EXP further down it becomes the
  // text, 25 giving "EXP +25".
  EXPECT_EQ(TextOf(*skill, "Skill/TxtQty"), "3");
  EXPECT_EQ(SpriteOf(*skill, "Skill/Icon"), Sprite::LoadAsset("sprites/icons/skill_lightning.svg").get());

  FylingCoinGem* exp = Spawn(CoinGemType::EXP, {0, 0}, bar, nullptr, false, 25);
  EXPECT_EQ(Looks(*exp), std::set<std::string>{"EXP"});
  EXPECT_EQ(exp->EXP->text(), "EXP +25");

  // The animated looks drop in, then idle.
  ASSERT_TRUE(equip->EquipSke);
  EXPECT_TRUE(equip->EquipSke->IsInState("drop"));
  game().Wait(1);
  EXPECT_TRUE(equip->EquipSke->IsInState("idle"));
}

TEST_F(RewardIconTest, ASoldiersDropsLieAsPickupsAndCreditTheirCountersWhenTheyLandAfterTheClear) {
  Boot(std::vector<std::string>{"PP_DONE_TUT=1"});
  // A checkpoint of several stages: its clear goes on to the next stage, in this scene.
  int checkpoint = 1;
  while (checkpoint < 20 && GamePlayResource::Instance()->GetTotalStageInCheckpoint(checkpoint) < 2) ++checkpoint;
  // The search takes the first checkpoint with at least two stages and gives up at 20.
  Enter(checkpoint);
  GameplayController* battle = GameplayController::Instance();
  SpawnPointController* spawner = SpawnPointController::Instance();
  // Waits up to 600 frames, ten seconds, for the first soldier, and stops as soon as one is
  // listed.
  for (int i = 0; i < 600 && spawner->CurrentEnemy.empty(); ++i) game().Frames(1);
  ASSERT_FALSE(spawner->CurrentEnemy.empty());
  EnemyController* soldier = spawner->CurrentEnemy.front().Get();
  ASSERT_NE(soldier, nullptr);
  const ItemInventory item("eq9", "Spartan Shield", Rarity::Common, Category::Shield, 1, 0);
  // The drops are written onto the living soldier, so the death below yields an item, a piece and
  // a skill whatever the stage's own data says.
  soldier->EnemyData.dropEquip = true;
  soldier->EnemyData.equipDropId = {item};
  soldier->EnemyData.dropMaterial = true;
  soldier->EnemyData.dropSkill = true;
  soldier->EnemyData.skillType = ManaSkillType::Fire;
  // Starts from an empty queue and an unset flag, so both can be traced to this one death.
  store()->UsedSkill.clear();
  store()->TutManaSkillDone = false;
  // The first skill's spotlight tutorial (which stops the game) is another test's.
  hub()->TutorialController = {};
  // One piece icon stands for 4 pieces; the count at the end must rise by 4, not by 1.
  battle->PieceDropData->quan = 4;
  soldier->gold = 6;
  // Baselines taken before the death, so the later checks measure what this soldier added.
  const size_t items = store()->Inventory.size();
  const int gold = store()->InGameGold();
  soldier->Dead(false, true);

  EXPECT_EQ(store()->UsedSkill, std::vector<int>{static_cast<int>(ManaSkillType::Fire)}) << "queued at once";
  // Fatal, because the first entry of each list is read next.
  ASSERT_EQ(battle->ListGoldIngame.size(), 1u);
  ASSERT_EQ(battle->ListEquipInGame.size(), 1u);
  ASSERT_EQ(battle->ListPieceInGame.size(), 1u);
  FylingCoinGem* coin = battle->ListGoldIngame[0].Get();
  FylingCoinGem* equip = battle->ListEquipInGame[0].Get();
  FylingCoinGem* piece = battle->ListPieceInGame[0].Get();
  ASSERT_TRUE(coin && equip && piece);
  EXPECT_EQ(coin->type(), CoinGemType::Coin);
  EXPECT_EQ(coin->TxtX2->text(), "x2") << "a kill at one hit pays twice";
  EXPECT_EQ(TextOf(*equip, "Equip/TxtLevel"), "Lv.1");
  EXPECT_EQ(piece->type(), CoinGemType::Material);
  game().Wait(1.5);
  for (const FylingCoinGem* pickup : {coin, equip, piece}) {
    EXPECT_TRUE(pickup->gameObject()->activeInHierarchy()) << "it lies on the field";
    EXPECT_FLOAT_EQ(pickup->transform()->position().y, hub()->GoldBoder->position().y);
  }
  EXPECT_EQ(store()->Inventory.size(), items) << "nothing is credited before the icons land";
  EXPECT_FALSE(store()->TutManaSkillDone) << "the skill's icon leaves a second after the death";
  // The piece is known to the field but not yet to the gains: the counters wait for the landing.
  EXPECT_EQ(battle->MaterialsGained, (std::vector<int>{0, 0, 0, 0}));
  // The test doesn't choose the piece's category, so it finds it by matching the shown picture
  // against the four material sprites. -1 means no match and stops the test before it is used as
  // an index.
  const int category = [&] {
    for (int c = 0; c < 4; ++c)
      if (SpriteOf(*piece, "Material/Icon") == GamePlayResource::Instance()->ItemMaterialSprite[static_cast<size_t>(c)].get())
        return c;
    return -1;
  }();
  ASSERT_GE(category, 0) << "the piece shows its category";

  // The stage is cleared: each pickup flies to its target and credits its counter there.
  const int paid = battle->currentIngameGold;
  // The amount is read from the battle instead of being worked out from the soldier's gold. It has
  // to be above zero, or the final gold check would pass without any payment.
  ASSERT_GT(paid, 0);
  battle->ClearLevel();
  EXPECT_TRUE(coin->IsFlying() && equip->IsFlying() && piece->IsFlying());
  for (int i = 0; i < 180 && coin->gameObject()->activeSelf(); ++i) game().Frames(1);
  EXPECT_FALSE(coin->gameObject()->activeSelf());
  // This counter goes up per coin icon, not by the gold it stands for.
  EXPECT_EQ(battle->goldCount, 1) << "the coin landed in the counter";
  game().Wait(2.5);
  EXPECT_FALSE(piece->gameObject()->activeSelf()) << "the piece reached the hero";
  EXPECT_FALSE(equip->gameObject()->activeSelf());
  // The skill reached its slot (hidden before checkpoint 6, so it landed as it left).
  EXPECT_TRUE(store()->TutManaSkillDone);
  EXPECT_EQ(store()->Inventory.size(), items + 1) << "the item is in the inventory";
  EXPECT_EQ(battle->ItemsGained.size(), 1u);
  std::vector<int> gained{0, 0, 0, 0};
  // If the picture was that of category 1, the expected gains are {0, 4, 0, 0}: the whole amount
  // in one slot and nothing in the others.
  gained[static_cast<size_t>(category)] = 4;
  EXPECT_EQ(battle->MaterialsGained, gained);
  // The last coin to land counted the stage's coins into the run, and the next stage began.
  EXPECT_EQ(store()->InGameGold(), gold + paid);
  EXPECT_EQ(hub()->TxtGold->text(), std::to_string(gold + paid));
}
