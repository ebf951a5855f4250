// Real soldiers hit by the hero's weapon: damage by tag and part with its texts, shields and
// helmets breaking off, headshots, gold by the hits taken, the element ticks and their
// settlement, the death with its quests, drops and ragdoll, and the corpse put away.
#include <algorithm>
#include <set>

#include "SoldierFixture.h"
#include "battle/BattleRewards.h"
#include "battle/FylingCoinGem.h"
#include "battle/HeroBuilder.h"
#include "battle/ProjectileController.h"
#include "battle/enemies/BossController.h"
#include "battle/enemies/EnemyTemplates.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/anim/SkeletonUtilityBone.h"
#include "platform/core/Time.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Text.h"
#include "services/HPText.h"
#include "tests/game_battle/HeroFixture.h"
#include "ui/UIController.h"
#include "ui/battle/BattleRewardsHub.h"

namespace {
// A reward icon that records its flight instead of flying.
class FakeIcon : public FylingCoinGem {
 public:
  CoinGemType type = CoinGemType::Coin;
  // The callback given at the spawn. It runs only when a test calls Arrive, so a test can look at
  // the counters between the drop and its credit.
  std::function<void()> arrival;
  Transform* des = nullptr;
  std::string label;
  // Counts the calls that would set the icon flying, which is how a delayed start can be seen.
  int flights = 0;
  void DoCoinEffect() override { ++flights; }
  void Arrive() {
    // Calling an empty std::function throws, so an icon spawned without a callback simply does
    // nothing.
    if (arrival) arrival();
  }
};

// Takes the place of the hub's rewards component. Icons are created but neither fly nor arrive on
// their own, and a test delivers them by hand through Arrive.
class FakeRewards : public Component, public BattleRewards {
 public:
  // In the order of spawning, so the last entry is the newest. The pointers do not own the icons,
  // which belong to their game objects.
  std::vector<FakeIcon*> icons;
  // Set by a test to make a skill slot look occupied.
  bool shown[3] = {false, false, false};
  int tutorials = 0;
  Ref<GameObject> coinCounter;

  Transform* InGameCoinPos() override {
    // Made at the first request and reused afterwards, so repeated calls return the same transform
    // while the object lives.
    if (!coinCounter) coinCounter = GameObject::Create("InGameCoinPos");
    return coinCounter->transform();
  }
  // Keeps the position, type, destination, callback and label, and ignores the unnamed arguments.
  // It returns a real icon, so the caller can go on to start its flight.
  FylingCoinGem* SpawnFlyingCoinGem(bool, float, Vec2 position, CoinGemType type, Transform* des,
                                    std::function<void()> callback, bool, int, const ItemInventory*, Category,
                                    ManaSkillType, const std::string& xx) override {
    GameObject* go = GameObject::Create("Icon");
    go->transform()->SetPosition(position);
    auto* icon = go->AddComponent<FakeIcon>();
    icon->type = type;
    icon->arrival = std::move(callback);
    icon->des = des;
    icon->label = xx;
    icons.push_back(icon);
    return icon;
  }
  bool IsIngameSkillShown(int slot) override { return shown[slot]; }
  // The slots share the coin counter's transform, which is enough to tell a flight to a slot from
  // a flight to the hero.
  Transform* IngameSkillSlot(int) override { return InGameCoinPos(); }
  void ShowTutManaSkill() override { ++tutorials; }

  std::vector<FakeIcon*> Of(CoinGemType type) const {
    std::vector<FakeIcon*> out;
    for (FakeIcon* i : icons)
      if (i->type == type) out.push_back(i);
    return out;
  }
};

// What a player sees of one floating text, copied at the time of the call so that later animation
// cannot change the values under test.
struct Shown {
  std::string text;
  Color colour;
  float scale;
};

class EnemyDamageTest : public SoldierTest {
 protected:
  void SetUp() override {
    Play();
    HoldWaveOpen();
    views = GameObject::Create("FakeHeroViews")->AddComponent<FakeHeroViews>();
  }

  // A level-1 soldier of that id in slot `slot`, set up, standing still (a spearman by
  // default: he stays in his slot on the screen; melee kinds stand off its right edge).
  EnemyController* Soldier(const char* id = "e4", int slot = 0, int hp = 5000) {
    EnemyController* ec = Spawn(EnemyData(id, 1), slot);
    // The set-up runs over these frames. The soldier is stopped and given its hit points only
    // afterwards, so the set-up cannot overwrite them.
    game().Frames(5);
    ec->StopAll();
    ec->hp = hp;
    // Set together with hp so that the bar starts full; the bar's width is hp / maxhp.
    ec->maxhp = static_cast<float>(hp);
    return ec;
  }

  // Returns the first collider with the tag, or null if the soldier has none, so the tag must be
  // one its set-up really makes.
  static Collider2D* Box(EnemyController* ec, const std::string& tag) {
    for (Collider2D* c : ec->Root()->GetComponentsInChildren<Collider2D>())
      if (c->tag() == tag) return c;
    return nullptr;
  }

  // The floating texts shown since the last call.
  std::vector<Shown> NewTexts() {
    std::vector<Shown> out;
    for (HPText* t : GameObject::FindObjectsOfType<HPText>()) {
      // Packs the generation into the upper 32 bits and the index into the lower: generation 2,
      // index 5 gives 0x200000005. A new object in a reused slot has another generation and so
      // counts as new. The cast must come before the shift, or the upper half would be lost.
      const uint64_t key = (static_cast<uint64_t>(t->id().generation) << 32) | t->id().index;
      if (seen_.count(key) || !t->gameObject()->activeInHierarchy()) continue;
      seen_.insert(key);
      out.push_back({t->Text->text(), t->Text->color, t->transform()->localScale().x});
    }
    return out;
  }

  // The hub's own rewards leave the scene (a frame to go).
  void WithoutRewardsScreen() {
    // Existing gives the controller only if there is one, so this does not bring a hub to life
    // just to strip it.
    if (UIController* hub = UIController::Existing())
      if (BattleRewardsHub* real = hub->GetComponent<BattleRewardsHub>()) Object::Destroy(real);
    game().Frames(1);
  }
  // In their place, a fake that records the icons.
  FakeRewards* UseFakeRewards() {
    // The real component has to be gone before the fake appears, so that the battle finds only one
    // rewards screen.
    WithoutRewardsScreen();
    return GameObject::Create("FakeRewards")->AddComponent<FakeRewards>();
  }

  FakeHeroViews* views = nullptr;
  std::set<uint64_t> seen_;
};

TEST_F(EnemyDamageTest, HitsOnTheBodyAndLegsTakeTheChargeAndShowTheirSize) {
  EnemyController* ec = Soldier("e4", FarSlot(0));
  const int damage = hero()->Damage;  // 50 unarmed
  struct Case {
    float charge;
    const char* part;
    int lost;
    Color colour;
    float scale;
  };
  // With 50 damage a full charge of 10 takes 100 from the body and 75 from the legs, and a charge
  // of 3 takes 30. The colour follows the amount: 100 is twice the damage, 75 at least once, and
  // 30 less than that.
  const Case cases[] = {
      {10.f, "Enemy", 2 * damage, Color(241.f / 255.f, 0.f, 0.f, 1.f), 1.5f},   // twice the damage: red
      {10.f, "EnemyLeg", damage * 3 / 2, Color(1.f, 229.f / 255.f, 0.f, 1.f), 1.2f},  // once: yellow
      {3.f, "Enemy", 30, Color::White(), 1.f},
  };
  NewTexts();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.part);
    const int before = ec->hp;
    ProjectileController* p = HeroTest::Throw(c.charge);
    // The hit is reported by hand, so the result does not depend on the weapon's flight or on the
    // physics.
    p->OnTriggerEnter2D(Box(ec, c.part));
    EXPECT_EQ(ec->hp, before - c.lost);
    const std::vector<Shown> texts = NewTexts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "-" + std::to_string(c.lost));
    EXPECT_EQ(texts[0].colour, c.colour);
    EXPECT_FLOAT_EQ(texts[0].scale, c.scale);
    EXPECT_EQ(p->transform()->parent(), Box(ec, c.part)->transform()) << "it sticks";
    EXPECT_TRUE(ec->HPDefShow->activeSelf()) << "the bars show";
    game().Frames(1);
  }
  // The three hits took 100 + 75 + 30 = 205, so the bar stands at 4795 / 5000 = 0.959.
  EXPECT_NEAR(ec->PrgHp->localScale().x, static_cast<float>(ec->hp) / ec->maxhp, 1e-4f);
  game().Wait(2.1);
  EXPECT_FALSE(ec->HPDefShow->activeSelf()) << "and hide 2 s later";
}

TEST_F(EnemyDamageTest, ArmourOverflowGoesToTheHitPointsAsAHeadHit) {
  EnemyController* ec = Soldier("e4", FarSlot(0));
  ec->armorBlockCount = 30;
  // With armour on, the full charge counts as the flat 50 and not the 100 it takes from a bare
  // body: 30 - 50 = -20, and those 20 come off the hit points. The armour count stays negative.
  HeroTest::Throw(10.f)->OnTriggerEnter2D(Box(ec, "Enemy"));
  EXPECT_EQ(ec->armorBlockCount, -20);
  EXPECT_EQ(ec->hp, 4980);
}

TEST_F(EnemyDamageTest, AShieldBreaksOffAndPassesTheExcessOn) {
  EnemyController* ec = Soldier("e1", FarSlot(0));
  // The count, the name and the skin together make a shielded soldier here, and the break below
  // must reset the name and the skin along with removing the collider.
  ec->shieldBlockCount = 80;
  ec->ShieldName = "sword_shield";
  ec->SkinController->shieldType = SkinController::SkinType::Skin1;
  // The set-up makes the shield's collider only for a shielded soldier: make it as it does.
  ec->shield = ec->ShieldSkeletonUtilityBone->AddBoundingBox("shield/sword_shield", "shield_box_ragdoll",
                                                             "shield_box_ragdoll")
                   ->transform();
  ec->shield->gameObject()->tag = "EnemyShield";
  game().Frames(1);
  // 80 - 50 leaves 30, so the shield holds and keeps its name.
  ec->DamageToShield({-10.f, 0.f}, 50);
  EXPECT_EQ(ec->shieldBlockCount, 30);
  EXPECT_EQ(ec->ShieldName, "sword_shield");
  NewTexts();
  // Only 30 is left against 50: the shield takes 30 and breaks, and the other 20 reach the body.
  ec->DamageToShield({-10.f, 0.f}, 50);
  const std::vector<Shown> texts = NewTexts();
  // The excess may show a text of its own, so the absorbed amount is looked for among the new
  // texts rather than expected at a fixed place.
  const auto absorbed = std::find_if(texts.begin(), texts.end(), [](const Shown& t) { return t.text == "-30"; });
  ASSERT_NE(absorbed, texts.end()) << "the shield absorbs what it has left";
  EXPECT_EQ(absorbed->colour, Color(40.f / 255.f, 208.f / 255.f, 1.f, 1.f));
  EXPECT_EQ(ec->ShieldName, "none");
  EXPECT_EQ(ec->SkinController->shieldType, SkinController::SkinType::None);
  EXPECT_FALSE(Wears(ec, "shield", "shield"));
  EXPECT_FALSE(ec->shield);
  EXPECT_EQ(ec->hp, 4980) << "the excess of 20";
}

TEST_F(EnemyDamageTest, AHelmetHoldsWhatItCanThenTheHeadComesOff) {
  EnemyController* ec = Soldier("e1", FarSlot(0), 100);
  ec->HelmetName = "sword_helmet";
  ec->SkinController->hatType = SkinController::SkinType::Skin1;
  ec->hatBlockCount = 300;
  // Thrown at full charge, yet the helmet loses only 50: a head hit does not scale with the
  // charge.
  ProjectileController* first = HeroTest::Throw(10.f);
  first->OnTriggerEnter2D(Box(ec, "EnemyHead"));
  EXPECT_EQ(ec->hatBlockCount, 250) << "the hero's flat damage on the helmet";
  EXPECT_FALSE(ec->dead);
  EXPECT_TRUE(first->didHeadshot);
  game().Frames(1);

  // A helmet no stronger than the blow beyond the hit points flies off and the head with it.
  ec->hatBlockCount = 40;
  // The blow of 50 exceeds the 10 hit points by 40, exactly what the helmet has left. This is the
  // limit case, and it must count as a kill.
  ec->hp = 10;
  // Both pointers are taken before the blow, since the head is moved under the weapon by it.
  Transform* head = ec->headTransform.Get();
  GameObject* loose = ec->headSprite->gameObject();
  EXPECT_FALSE(loose->activeInHierarchy()) << "no second head while it has its own";
  ProjectileController* second = HeroTest::Throw(0.f);
  second->OnTriggerEnter2D(Box(ec, "EnemyHead"));
  EXPECT_TRUE(ec->dead);
  EXPECT_TRUE(ec->deadByHeadShot);
  EXPECT_EQ(ec->HelmetName, "none");
  EXPECT_EQ(ec->SkinController->headType, SkinController::SkinType::None);
  EXPECT_EQ(head->parent(), second->transform()) << "the head rides on the weapon";
  EXPECT_TRUE(loose->activeInHierarchy() && loose->GetComponentInChildren<ShapeRenderer>() != nullptr)
      << "and is drawn there";
  EXPECT_EQ(ec->hp, 10) << "a headshot kill leaves the hit points";
  EXPECT_EQ(battle()->HeadshotCount(), 1);
  EXPECT_EQ(battle()->StarHeadShotCount(), 1) << "the hero showed the banner";
  EXPECT_TRUE(ec->Ragdoll->isActive);
}

// One death: the state it happens in, and what it must book, pay and write on the coin.
struct GoldCase {
  int hits;
  bool headshot;
  int star;  // the gold itself
  int paid;  // with the hero's half share
  // The multiplier written on the coin, empty when the gold is paid once.
  const char* label;
};

TEST_F(EnemyDamageTest, GoldIsBookedAtDeathByTheHitsItTook) {
  FakeRewards* rewards = UseFakeRewards();
  hero()->increaseGold = 0.5f;
  // Gold 5: twice for one hit or a headshot, once for two, half from three on; plus half.
  const GoldCase cases[] = {
      {0, false, 10, 15, "x2"}, {1, false, 10, 15, "x2"}, {2, false, 5, 7, ""},
      {3, false, 2, 3, "x0.5"},  {7, true, 10, 15, "x2"},
  };
  int slot = 0;
  for (const GoldCase& c : cases) {
    SCOPED_TRACE(c.hits);
    // A new slot for each round, so that a soldier does not spawn where the previous one has just
    // died.
    EnemyController* ec = Soldier("e4", FarSlot(slot++));
    ec->gold = 5;
    // Set directly instead of by real hits, so only the reckoning at the death is under test.
    ec->HitCount = c.hits;
    const int before = battle()->currentIngameGold;
    const int star = battle()->StarGoldCount();
    ec->Dead(c.headshot, false);
    // Both steps round down. With two hits, 5 gold plus a share of 2.5 pays 7; with three, half of
    // 5 gives 2 and its share 1, so 3. In the last row the headshot doubles the gold in spite of
    // the seven hits.
    EXPECT_EQ(battle()->currentIngameGold - before, c.paid);
    EXPECT_EQ(battle()->StarGoldCount() - star, c.star) << "the star counts the gold without the share";
    // back() on an empty vector is undefined, so the test must stop here if no coin was spawned.
    ASSERT_FALSE(rewards->Of(CoinGemType::Coin).empty());
    EXPECT_EQ(rewards->Of(CoinGemType::Coin).back()->label, c.label);
  }
  EXPECT_EQ(battle()->ListGoldIngame.size(), std::size(cases));
}

TEST_F(EnemyDamageTest, AFireHitThenAFreezeDealsTheRemainingFireOnceAndFreezesTheSoldier) {
  EnemyController* ec = Soldier("e4", FarSlot(0), 1000);
  // Built-in: fire 3 ticks of 3 x the element damage, freeze 5 ticks of 2 x.
  ec->SkillDamage(ProjectileEffectType::Fire, "Enemy", 10);
  EXPECT_EQ(ec->hp, 970) << "the first tick at once";
  EXPECT_EQ(ec->firecount, 2);
  // Just past one second, when the second fire tick is due. One tick then remains for the freeze
  // to settle.
  game().Wait(1.05);
  EXPECT_EQ(ec->hp, 940);
  game().Wait(0.5);
  ec->SkillDamage(ProjectileEffectType::Freeze, "Enemy", 10);
  EXPECT_EQ(ec->hp, 940 - 30 - 20) << "the last fire tick settled at once, then the first freeze tick";
  EXPECT_EQ(ec->firecount, 0) << "settled ticks are spent";
  EXPECT_EQ(ec->SkeletonAnimation->timeScale, 0.f);
  // Reaches 2.15 s after the fire hit, past the 2 s at which the third tick would have come.
  game().Wait(0.6);
  EXPECT_EQ(ec->hp, 890) << "no fire tick comes after the settlement";
  // 1.1 s after the freeze its second tick has come: 890 - 20 = 870, and 5 - 2 leaves three.
  game().Wait(0.5);
  EXPECT_EQ(ec->hp, 870);
  EXPECT_EQ(ec->freezecount, 3);
  // A lightning strike now settles the freeze's three ticks once, then strikes.
  ec->SkillDamage(ProjectileEffectType::Lightning, "Enemy", 10);
  // The three freeze ticks left are worth 3 x 20 = 60, and the strike itself takes 2 x 10.
  EXPECT_EQ(ec->hp, 870 - 60 - 20);
  ec->SkillDamage(ProjectileEffectType::Lightning, "Enemy", 10);
  EXPECT_EQ(ec->hp, 790 - 20) << "nothing left to settle twice";
  // Brings the time since the freeze to 5.1 s, just past the thaw, so both the missing ticks and
  // the animation's restart can be seen.
  game().Wait(4.);
  EXPECT_EQ(ec->hp, 770) << "the settled freeze ticks never come";
  EXPECT_EQ(ec->SkeletonAnimation->timeScale, 1.f) << "thawed after 5 s";
}

TEST_F(EnemyDamageTest, ASoldierThatDiesFrozenIsNeverThawedBackToLife) {
  // A short freeze, so that the thaw falls due while the corpse is still falling.
  GamePlayResource::Instance()->SkillsMultiplier.freeze = std::make_shared<SkillMultiplier>(SkillMultiplier{1, 2.f});
  EnemyController* ec = Soldier("e1", FarSlot(0), 1000);
  // A corpse that leaves the screen is put away, and this kind stands off the right edge, so it is
  // moved into view to stay there for the whole wait.
  ec->transform()->root()->SetPosition({6.f, -3.75f});  // on the screen
  ec->SkillDamage(ProjectileEffectType::Freeze, "Enemy", 10);
  // Lowered after the freeze has dealt its tick, so that it is the throw that kills, while the
  // soldier is still frozen.
  ec->hp = 1;
  HeroTest::Throw(10.f)->OnTriggerEnter2D(Box(ec, "Enemy"));
  ASSERT_TRUE(ec->dead);
  const Ref<EnemyController> corpse(ec);
  // Outlasts the freeze of one tick, so the thaw would have fallen due by now.
  game().Wait(1.2);
  ASSERT_TRUE(corpse);
  EXPECT_FALSE(ec->isRunning) << "no thaw set the corpse running again";
  EXPECT_FALSE(static_cast<bool>(ec->CRunningToPlayer));
  EXPECT_EQ(ec->SkeletonAnimation->timeScale, 0.f);
}

TEST_F(EnemyDamageTest, LightningStrikesTheSoldierAndHalfOfItChainsToItsNeighbours) {
  EnemyController* struck = Soldier("e4", NearSlot(0), 1000);
  EnemyController* near = Soldier("e4", NearSlot(1), 1000);
  EnemyController* far = Soldier("e4", FarSlot(11), 1000);
  // Distances are compared squared: 40 stands for a reach of about 6.3 units. These assertions
  // make sure that one neighbour is inside it and the other outside before the strike is judged.
  const float d2 = (near->transform()->position() - struck->transform()->position()).SqrMagnitude();
  ASSERT_LT(d2, 40.f);
  ASSERT_GE((far->transform()->position() - struck->transform()->position()).SqrMagnitude(), 40.f);
  // The strike takes 2 x 25 = 50, and the chained half is 25. The neighbour is still whole right
  // after it, because the chain comes later.
  struck->SkillDamage(ProjectileEffectType::Lightning, "Enemy", 25);
  EXPECT_EQ(struck->hp, 950);
  EXPECT_EQ(near->hp, 1000);
  // With the time scale at 0 a timer on game time would not advance at all, so the neighbour can
  // be struck only if the delay runs on real time.
  Time::SetTimeScale(0.f);  // the chain comes on real time
  game().Wait(0.55);
  Time::SetTimeScale(1.f);
  EXPECT_EQ(near->hp, 975);
  EXPECT_EQ(far->hp, 1000);
  EXPECT_EQ(struck->hp, 950) << "chained strikes do not chain again";
  // A lightning kill bursts the ragdoll.
  near->hp = 10;
  near->SkillDamage(ProjectileEffectType::Lightning, "Enemy", 25);
  EXPECT_TRUE(near->dead);
  ASSERT_TRUE(near->Ragdoll->isActive);
  // The joints are destroyed with the death but leave only with the next frame, after which their
  // references turn false.
  game().Frames(1);
  for (const auto& joint : near->Ragdoll->ListJoint) EXPECT_FALSE(joint);
}

TEST_F(EnemyDamageTest, DropsBecomePickupsThatCreditTheirCountersOnArrival) {
  FakeRewards* rewards = UseFakeRewards();
  EnemyController* ec = Soldier("e4", FarSlot(0));
  ec->EnemyData.dropEquip = true;
  ec->EnemyData.equipDropId = {ItemInventory("eq9", "Spartan Shield", Rarity::Common, Category::Shield, 1, 0)};
  ec->EnemyData.dropMaterial = true;
  ec->EnemyData.dropSkill = true;
  ec->EnemyData.skillType = ManaSkillType::Fire;
  battle()->PieceDropData->quan = 4;
  hero()->increaseMaterial = 0.5f;
  // An empty queue leaves room for the skill, so it is queued for a slot and not added to the
  // player's own skills.
  store()->UsedSkill.clear();
  const size_t items = store()->Inventory.size();
  // The icons, the battle's lists and the skill queue are filled within this call; the item and
  // the pieces are credited only in the arrival callbacks.
  ec->Dead(false, true);

  ASSERT_EQ(rewards->Of(CoinGemType::Equip).size(), 1u);
  ASSERT_EQ(rewards->Of(CoinGemType::Material).size(), 1u);
  ASSERT_EQ(rewards->Of(CoinGemType::Skill).size(), 1u);
  EXPECT_EQ(battle()->ListEquipInGame.size(), 1u);
  EXPECT_EQ(battle()->ListPieceInGame.size(), 1u);
  EXPECT_EQ(store()->UsedSkill, std::vector<int>{static_cast<int>(ManaSkillType::Fire)}) << "queued for a slot";
  EXPECT_EQ(store()->Inventory.size(), items) << "nothing is credited before the icons arrive";

  rewards->Of(CoinGemType::Equip)[0]->Arrive();
  EXPECT_EQ(store()->Inventory.size(), items + 1);
  EXPECT_EQ(battle()->ItemsGained.size(), 1u);
  EXPECT_EQ(store()->EquipDropLooted.back(), "eq9");
  FakeIcon* piece = rewards->Of(CoinGemType::Material)[0];
  EXPECT_EQ(piece->des, hero()->transform()) << "pieces fly to the hero";
  // A copy, not a reference, because the arrival changes the original. The gains are then summed
  // over the counters, whichever kind the piece belonged to.
  const std::vector<int> before = battle()->MaterialsGained;
  piece->Arrive();
  int gained = 0;
  for (size_t i = 0; i < before.size(); ++i) gained += battle()->MaterialsGained[i] - before[i];
  // The hero's 0.5 adds half of 4. A miniboss's piece, by contrast, pays the bare 4.
  EXPECT_EQ(gained, 4 + 2);

  FakeIcon* skill = rewards->Of(CoinGemType::Skill)[0];
  EXPECT_EQ(skill->flights, 0);
  game().Wait(1.05);
  EXPECT_EQ(skill->flights, 1) << "the skill icon sets off a second later";
  // Cleared so that this arrival counts as the player's first mana skill: it must show the
  // tutorial and set the flag again.
  store()->TutManaSkillDone = false;
  skill->Arrive();
  EXPECT_EQ(rewards->tutorials, 1);
  EXPECT_TRUE(store()->TutManaSkillDone);
}

TEST_F(EnemyDamageTest, AManaSkillWithNoFreeSlotGoesToThePlayersSkillsAndTheWaveStillEnds) {
  FakeRewards* rewards = UseFakeRewards();
  // The slots look full while the queue holds a single skill, so here it is the slots alone that
  // turn the new skill away.
  rewards->shown[0] = rewards->shown[1] = rewards->shown[2] = true;
  store()->UsedSkill = {0};
  const int owned = store()->Skills[static_cast<size_t>(ManaSkillType::Multi)];
  EnemyController* ec = Soldier("e4", FarSlot(0));
  ec->EnemyData.dropSkill = true;
  ec->EnemyData.skillType = ManaSkillType::Multi;
  const int killed = spawner()->MobKilledInWave;
  ec->Dead(false, false);
  EXPECT_EQ(store()->Skills[static_cast<size_t>(ManaSkillType::Multi)], owned + 1);
  EXPECT_EQ(store()->UsedSkill.size(), 1u);
  ASSERT_EQ(rewards->Of(CoinGemType::Skill).size(), 1u);
  EXPECT_EQ(rewards->Of(CoinGemType::Skill)[0]->des, hero()->transform()) << "it flies to the hero";
  EXPECT_EQ(spawner()->MobKilledInWave, killed + 1) << "the death went all the way through";

  // Three queued: the same.
  store()->UsedSkill = {0, 1, 2};
  // Now a slot looks free, so only the full queue of three can send the skill to the player's own.
  rewards->shown[0] = false;
  EnemyController* other = Soldier("e4", FarSlot(1));
  other->EnemyData.dropSkill = true;
  other->EnemyData.skillType = ManaSkillType::Multi;
  other->Dead(false, false);
  EXPECT_EQ(store()->Skills[static_cast<size_t>(ManaSkillType::Multi)], owned + 2);
}

TEST_F(EnemyDamageTest, WithoutTheRewardsScreenTheDropsAreCreditedAtOnce) {
  WithoutRewardsScreen();
  EnemyController* ec = Soldier("e4", FarSlot(0));
  ec->EnemyData.dropEquip = true;
  ec->EnemyData.equipDropId = {ItemInventory("eq9", "Spartan Shield", Rarity::Common, Category::Shield, 1, 0)};
  const size_t items = store()->Inventory.size();
  // No frame passes between the death and the checks, so the item must be credited within this
  // call, with no icon to wait for.
  ec->Dead(false, false);
  EXPECT_EQ(store()->Inventory.size(), items + 1);
  EXPECT_TRUE(battle()->ListGoldIngame.empty()) << "no coin pickup: the clear counts up at once";
}

TEST_F(EnemyDamageTest, AKillDuringTheBossFightLeavesTheStageBar) {
  EnemyController* ec = Soldier("e4", FarSlot(0));
  const int killed = battle()->currentMonsterKilled;
  // A bare boss that was never set up is enough, because the kill depends only on the spawner
  // having a current boss.
  GameObject* bossObject = GameObject::Create("b1");
  spawner()->CurrentBoss = bossObject->AddComponent<BossController>();
  ec->Dead(false, false);
  EXPECT_EQ(battle()->currentMonsterKilled, killed);
  // With the reference cleared, the next kill must count again, which ties the difference to the
  // boss and not to the way the soldier died.
  spawner()->CurrentBoss = nullptr;
  EnemyController* other = Soldier("e4", FarSlot(1));
  other->Dead(false, false);
  EXPECT_EQ(battle()->currentMonsterKilled, killed + 1);
}

TEST_F(EnemyDamageTest, ABombCarrierKilledByAHitBlowsUpWithoutStrikingTheHero) {
  EnemyController* bomb = Soldier("e3", FarSlot(0), 10);
  // 50 against 10 hit points kills at once, so the blast comes from the death and not from the
  // bomber reaching the hero.
  bomb->DealDamage(50, nullptr, "chest", {10.f, 0.f});
  EXPECT_TRUE(bomb->dead);
  EXPECT_TRUE(bomb->isBoombing);
  EXPECT_EQ(hero()->hp, 500);
}

TEST_F(EnemyDamageTest, TheReviveBlastCanKillWithItsRewards) {
  EnemyController* ec = Soldier("e4", FarSlot(0), 40);
  ec->gold = 3;
  const int gold = battle()->currentIngameGold;
  ec->DealDamageAfterRevive(50);
  EXPECT_TRUE(ec->dead);
  // 3 gold paid double, as for a death after no hit or one hit.
  EXPECT_EQ(battle()->currentIngameGold - gold, 6);
}

TEST_F(EnemyDamageTest, ACorpseThatLeftTheScreenIsRemovedThreeSecondsLater) {
  EnemyController* ec = Soldier("e4", FarSlot(0), 10);
  // The soldier's pointer is of no use once its object is removed, so the end is watched through
  // this reference to its root.
  const Ref<GameObject> root(ec->Root());
  ec->DealDamage(50, nullptr, "chest", {10.f, 0.f});
  ASSERT_TRUE(ec->dead);
  ASSERT_NE(ec->Ragdoll->RootRigidbody(), nullptr);
  game().Frames(2);
  EXPECT_FALSE(ec->destroyed);
  // Puts the body far below the screen instead of waiting for it to leave. The flag must then be
  // set within two frames, and the 3 s start from there.
  ec->Ragdoll->RootRigidbody()->SetPosition({0.f, -30.f});
  game().Frames(2);
  EXPECT_TRUE(ec->destroyed);
  game().Wait(2.9);
  EXPECT_TRUE(root);
  game().Wait(0.2);
  EXPECT_FALSE(root);
}
}  // namespace

namespace {
TEST_F(EnemyDamageTest, TheFireTicksAsOftenAsItsMultiplierSays) {
  // Four ticks of 1 x the element damage. It is put in place before the hit so that the hit takes
  // its tick count from it.
  GamePlayResource::Instance()->SkillsMultiplier.fire = std::make_shared<SkillMultiplier>(SkillMultiplier{4, 1.f});
  EnemyController* ec = Soldier("e4", FarSlot(0), 1000);
  ec->SkillDamage(ProjectileEffectType::Fire, "Enemy", 10);
  // The first of the four ticks falls with the hit itself, so three are left.
  EXPECT_EQ(ec->firecount, 3);
  // The last tick is due 3 s after the hit, and the rest of the wait would expose a fifth.
  game().Wait(4.2);
  EXPECT_EQ(ec->hp, 1000 - 4 * 10);
  EXPECT_EQ(ec->firecount, 0);
}
}  // namespace

namespace {
// However a soldier dies, his corpse comes down onto the floor and lies there, on the
// screen, until it is put away.
TEST_F(EnemyDamageTest, ACorpseLandsOnTheFloorAndLiesThere) {
  struct Death {
    const char* name;
    // The blow as a function, so that the different ways to die share the same checks.
    std::function<void(EnemyController*)> kill;
  };
  const std::vector<Death> deaths = {
      {"a body hit", [](EnemyController* ec) { ec->DealDamage(50, nullptr, "chest", {10.f, 0.f}); }},
      {"a headshot", [](EnemyController* ec) { ec->DealDamage(50, nullptr, "head", {10.f, 2.f}); }},
      {"a lightning strike", [](EnemyController* ec) { ec->OnBolt(50, "Enemy", false); }},
  };
  int slot = 0;
  for (const Death& death : deaths) {
    SCOPED_TRACE(death.name);
    // Slots 0, 3 and 6 keep the corpses apart, and 10 hit points let any of the blows kill.
    EnemyController* ec = Soldier("e4", FarSlot(slot++ * 3), 10);
    const Ref<GameObject> root(ec->Root());
    death.kill(ec);
    ASSERT_TRUE(ec->dead);
    const CharacterRagdoll* ragdoll = ec->Ragdoll.Get();
    ASSERT_TRUE(ragdoll->isActive);
    // Without this an empty list would pass the checks below unnoticed, with the lowest height
    // still at its huge starting value.
    ASSERT_FALSE(ragdoll->Rigidbodies.empty());
    for (const auto& body : ragdoll->Rigidbodies)
      EXPECT_EQ(body->gameObject()->layer, EnemyTemplates::kCorpseLayer) << "made on the corpses' layer";
    game().Wait(3.0);
    ASSERT_TRUE(root) << "still on the field";
    EXPECT_FALSE(ec->destroyed) << "never left the screen";
    float lowest = 1e9f;
    // Takes the lowest of the parts, since a single limb could sink into the floor while the root
    // body lies properly on it.
    for (const auto& body : ragdoll->Rigidbodies) lowest = std::min(lowest, body->position().y);
    EXPECT_GT(lowest, HeroBuilder::kFloorTop - 0.3f) << "no part sank into the floor";
    EXPECT_LT(ragdoll->RootRigidbody()->position().y, HeroBuilder::kFloorTop + 1.0f) << "the corpse came down";
    EXPECT_LT(std::abs(ragdoll->RootRigidbody()->velocity().y), 0.5f) << "and lies still";
  }
}
}  // namespace
