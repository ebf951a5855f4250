// The five kinds only a remote level table can name (minion, skeleton, flower, mage,
// ninja): a remote configuration brings a level table whose first stage sends one of each
// and an enemy table with their rows; the game loads them as it would from the service,
// enters checkpoint 1 from the menu's way in, and each soldier comes on its own skeleton
// with its row's stats and acts by its kind.
#include <fstream>
#include <map>

#include <nlohmann/json.hpp>

#include "SoldierFixture.h"
#include "data/DatasetCatalog.h"
#include "tests/support/TempDir.h"

namespace {
// Kept as a JSON string, not an object: ConfigFile stores it as text, the same way it stores the
// two dumped tables.
constexpr const char* kVersionGame = R"({"android":3,"ios":2})";

// Each value is used twice: ConfigFile writes it into the enemy row, and the test compares the
// spawned soldier with it, so a change here moves both sides together.
struct Remote {
  const char* id;
  EnemyType kind;
  float hp, firerate, damage, speed;
};
constexpr Remote kRemote[] = {{"e2_1", EnemyType::minion, 90, 1.f, 60, 3.f},
                              {"e2_2", EnemyType::skeleton, 180, 0.6f, 45, 2.f},
                              {"e2_3", EnemyType::flower, 120, 0.5f, 40, 0.f},
                              {"e2_4", EnemyType::mage, 110, 0.4f, 55, 0.f},
                              {"e2_5", EnemyType::ninja, 100, 0.5f, 35, 0.f}};

// The built-in tables with the five kinds added: checkpoint 1's first stage is one wave of
// them, the enemy table gains their rows.
std::string ConfigFile() {
  nlohmann::json levels = nlohmann::json::parse(DatasetCatalog::Get(DatasetId::Level).builtIn);
  // The extra braces around "second" and "prob" matter: they make "time" a list holding one object
  // rather than the object itself.
  nlohmann::json wave = {{"time", {{{"second", 1}, {"prob", 1}}}}, {"enemies", nlohmann::json::array()}};
  // Level 2 is chosen so that a multiplier comes into play; at a plain base value the test could
  // not tell that "Muls" had been read.
  for (const Remote& r : kRemote) wave["enemies"].push_back({{"id", r.id}, {"level", 2}, {"quan", 1}});
  // Replaces the whole wave list of the first stage, so the five are its only soldiers. Later
  // stages keep their built-in waves.
  levels[0]["stage"][0]["wave"] = nlohmann::json::array({wave});

  nlohmann::json enemies = nlohmann::json::parse(DatasetCatalog::Get(DatasetId::Enemy).builtIn);
  for (const Remote& r : kRemote) {
    // HpMul is the multiplier the test looks for: at level 2 a base of 90 becomes 90 x 1.5 = 135.
    // DmMul of 1 leaves damage at its base value.
    nlohmann::json step = {{"HpMul", 1.5}, {"ArMul", 1}, {"GoMul", 2}, {"XpMul", 1}, {"SpMul", 1}, {"FrMul", 1}, {"DmMul", 1}};
    enemies["EnemyBase"].push_back({{"Id", r.id},
                                    {"BaseHP", r.hp},
                                    {"BaseArmor", 0},
                                    {"BaseSpeedMove", r.speed},
                                    {"BaseFireRate", r.firerate},
                                    {"BaseAccuracy", 100},
                                    {"BaseDamage", r.damage},
                                    {"BaseXP", 1},
                                    {"BaseGold", 4},
                                    {"Muls", {step, step, step, step, step}}});
  }
  // The tables go in as dumped strings, so the body is JSON that carries JSON text and a reader
  // has to parse it twice.
  const nlohmann::json body = {{"VersionGame", kVersionGame}, {"DataLevel", levels.dump()}, {"DataEnemy", enemies.dump()}};
  const std::string path = TempDir::Make("remote-kinds") + "/config.json";
  // The stream is a temporary, closed at the end of this statement, so the file is complete before
  // its path is handed back.
  std::ofstream(path) << body.dump();
  return "file://" + path;
}
}  // namespace

class RemoteKindsTest : public ::testing::Test {
 protected:
  std::unique_ptr<GameHarness> game_;
};

// Watches the running stage frame by frame and notes the first soldier of each kind and whether it
// was seen acting. The verdicts come after the loop, because the kinds act at different moments
// and some soldiers are gone by the end.
TEST_F(RemoteKindsTest, AStageOfTheFiveRemoteOnlyKindsPlaysWithEachActingByItsKind) {
  GameHarness::Options options;
  options.prefs = {"PP_DONE_TUT=1"};
  options.remoteConfig = ConfigFile();
  game_ = std::make_unique<GameHarness>(options);
  ASSERT_TRUE(game_->booted()) << game_->bootError();
  game_->Wait(7);
  ASSERT_NE(GamePlayResource::Instance()->DataEnemy2.FindBase("e2_5"), nullptr) << "the remote enemy table is in use";
  GameObject::Create("FakeBattleScreens")->AddComponent<FakeBattleScreens>();
  DataManager::Instance()->Stamina(100);
  ASSERT_TRUE(UIController::Instance()->OnPlayAtCheckpoint(1, false, IngameData{}));
  game_->Wait(0.5);
  game_->Frames(1);
  ASSERT_TRUE(GameplayController::Instance()->isIngame);

  PlayerController* hero = PlayerController::Instance();
  SpawnPointController* spawner = SpawnPointController::Instance();
  // An entry stays after its soldier is destroyed, while its Ref then gives null. That difference
  // is how the loop tells "never came" from "came and went".
  std::map<EnemyType, Ref<EnemyController>> byKind;
  std::map<EnemyType, bool> acted;
  Ref<SpawnPoint> ninjaSlot;
  int heroHits = 0;
  for (int frame = 0; frame < 60 * 25; ++frame) {
    // Refilled before each frame, so a reading below the full value afterwards means damage in
    // that very frame. heroHits therefore counts frames with damage, not single strikes.
    hero->hp = 1000000;  // he stands through it all
    game_->Frames(1);
    if (hero->hp < 1000000) heroHits += 1;
    for (const auto& ref : spawner->CurrentEnemy) {
      EnemyController* ec = ref.Get();
      if (ec == nullptr || byKind.count(ec->Kind())) continue;
      byKind[ec->Kind()] = ec;
      if (ec->Kind() == EnemyType::ninja) ninjaSlot = ec->CurrentSpawnPoint;
    }
    // Gives null both for a kind not yet seen and for one already destroyed; a caller that must
    // tell them apart also checks byKind.
    const auto of = [&](EnemyType kind) -> EnemyController* {
      auto it = byKind.find(kind);
      return it != byKind.end() ? it->second.Get() : nullptr;
    };
    // The minion leaves nothing to inspect once it blows up, so having been seen and now being
    // gone is taken as its act.
    if (byKind.count(EnemyType::minion) && of(EnemyType::minion) == nullptr) acted[EnemyType::minion] = true;
    if (EnemyController* skeleton = of(EnemyType::skeleton);
        skeleton != nullptr && !skeleton->isRunning && SoldierTest::Current(skeleton) == "atk")
      acted[EnemyType::skeleton] = true;
    if (EnemyController* flower = of(EnemyType::flower); flower != nullptr && flower->isFlowerIncome)
      acted[EnemyType::flower] = true;
    for (EnemyProjectileController* shot : SoldierTest::Shots())
      if (shot->isMageBullet) acted[EnemyType::mage] = true;
    // The slot noted at first sight is the reference: a different current slot means the ninja has
    // blinked.
    if (EnemyController* ninja = of(EnemyType::ninja);
        ninja != nullptr && ninjaSlot.Get() != nullptr && ninja->CurrentSpawnPoint.Get() != ninjaSlot.Get())
      acted[EnemyType::ninja] = true;
  }
  for (const Remote& r : kRemote) {
    SCOPED_TRACE(r.id);
    ASSERT_TRUE(byKind.count(r.kind)) << "spawned on its own template";
    EXPECT_TRUE(acted[r.kind]) << "minion blew up, skeleton struck, flower rose, mage cast, ninja blinked";
    // Stats are compared just for soldiers still present; a kind that has gone, as the minion
    // does, is judged by its act alone.
    if (EnemyController* ec = byKind.find(r.kind)->second.Get()) {
      EXPECT_EQ(ec->EnemyData.id, r.id);
      // The products are whole numbers (135, 270, 180, 165, 150), so the cast to int loses
      // nothing.
      EXPECT_EQ(ec->hp, static_cast<int>(r.hp * 1.5f)) << "its row at level 2";
      EXPECT_FLOAT_EQ(ec->damage, r.damage);
      EXPECT_EQ(ec->shieldBlockCount + ec->hatBlockCount + ec->armorBlockCount, 0);
    }
  }
  EXPECT_GT(heroHits, 1) << "the minion's blast and the skeleton's strikes reach the hero";
}
