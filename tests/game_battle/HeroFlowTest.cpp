// The hero's fight through the real game: a scripted drag, aimed the way a player would aim,
// throws the weapon at a soldier of checkpoint 1 and kills him.
#include <cmath>

#include "HeroFixture.h"
#include "battle/CharacterRagdoll.h"
#include "battle/Trajectory.h"
#include "platform/anim/Skeleton.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/anim/SkeletonData.h"
#include "platform/anim/Skin.h"
#include "platform/core/Scene.h"
#include "ui/HeroDisplay.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"

namespace {
constexpr float kPower = 3.f;  // the drag is long enough for full power
constexpr float kSpeed = 10.f * kPower;

// The launch direction at full power from `from` that passes through `to` (the low arc).
Vec2 AimAt(Vec2 from, Vec2 to) {
  const float g = Physics2D::gravity().y;
  const float dx = to.x - from.x;
  float best = 0.f, bestError = 1e9f;
  for (float deg = -30.f; deg <= 45.f; deg += 0.01f) {
    const float r = deg * 3.14159265f / 180.f;
    const float t = dx / (kSpeed * std::cos(r));
    const float y = from.y + kSpeed * std::sin(r) * t + 0.5f * g * t * t;
    if (std::fabs(y - to.y) < bestError) bestError = std::fabs(y - to.y), best = r;
  }
  return {std::cos(best), std::sin(best)};
}

// A slingshot drag on the screen: pressed at its centre, pulled back against `direction`
// by four world units (past full power), held to a full charge.
std::string DragLine(Vec2 direction) {
  const Camera* camera = Camera::main();
  const Vec2 press = camera->WorldToScreenPoint(camera->position());
  const Vec2 release = camera->WorldToScreenPoint(camera->position() - direction * 4.f);
  return "drag " + std::to_string(press.x) + " " + std::to_string(press.y) + " " + std::to_string(release.x) + " " +
         std::to_string(release.y) + " 0.6";
}

TEST_F(HeroTest, AScriptedDragKillsASoldierOfCheckpointOne) {
  BootHero();
  Wear({"eq22"});
  Enter(1);
  // The spearman stands in his slot; the swordsmen run in from the right.
  EnemyController* target = nullptr;
  for (int frame = 0; frame < 60 * 10 && target == nullptr; ++frame) {
    game().Frames(1);
    for (EnemyController* ec : Live())
      if (!ec->isMelee && ec->maxhp > 0.f) target = ec;
  }
  ASSERT_NE(target, nullptr);
  const Ref<EnemyController> soldier(target);
  Collider2D* chest = nullptr;
  for (Collider2D* c : target->Root()->GetComponentsInChildren<Collider2D>())
    if (c->gameObject()->name == "chest") chest = c;
  ASSERT_NE(chest, nullptr);

  // Aimed from the hand, then again from where the last throw really left it.
  Vec2 from = hero()->WeaponT->transform()->position();
  bool killed = false;
  for (int shot = 0; shot < 3 && !killed; ++shot) {
    const Vec2 to = chest->bounds().center;
    game().Run(DragLine(AimAt(from, to)));
    const std::vector<ProjectileController*> thrown = Thrown();
    ASSERT_FALSE(thrown.empty()) << "the drag threw the weapon";
    from = Shooter::Instance()->Trajectory->transform()->position();
    for (int frame = 0; frame < 60 && !killed; ++frame) {
      game().Frames(1);
      killed = !soldier || soldier->dead;
    }
    game().Wait(0.5);  // the cooldown
  }
  ASSERT_TRUE(killed);
  EXPECT_GT(battle()->currentIngameGold, 0) << "his gold is booked";
  EXPECT_GE(battle()->currentMonsterKilled, 1);
  EXPECT_TRUE(!soldier || soldier->Ragdoll->isActive) << "he falls as a ragdoll";
}
}  // namespace

namespace {
// Every attachment of that part skin is in the hero's composed skin.
bool Wears(const char* part) {
  SkeletonAnimation* sa = PlayerController::Instance()->SkeletonGraphic.Get();
  const Skeleton* skeleton = sa != nullptr ? sa->skeleton() : nullptr;
  const Skin* worn = skeleton != nullptr ? skeleton->skin() : nullptr;
  const Skin* wanted = skeleton != nullptr ? skeleton->data().FindSkin(part) : nullptr;
  if (worn == nullptr || wanted == nullptr || wanted->Entries().empty()) return false;
  for (const SkinEntry& entry : wanted->Entries())
    if (worn->GetAttachment(entry.slotIndex, entry.name) != entry.attachment.get()) return false;
  return true;
}

// The menu shows the hero in what he has equipped, a change of gear at once, and the
// battle sends him out in the same gear.
TEST_F(HeroTest, TheMenuShowsTheHeroInTheEquippedGearAndTheBattleKeepsIt) {
  BootHero();
  const char* const dressed[] = {"wp/eq28", "armor/eq20", "hat/eq6", "shield/eq13"};
  Wear({"eq28", "eq20", "eq6", "eq13"});
  store()->EquipItem();
  game().Frames(2);
  const HeroDisplay* preview = UIController::Instance()->PlayerTransform->gameObject()->GetComponent<HeroDisplay>();
  ASSERT_NE(preview, nullptr);
  for (const char* part : dressed) {
    EXPECT_TRUE(Wears(part)) << part << " in the menu";
    EXPECT_NE(preview->outfit().find(part), std::string::npos) << part << " put on by the menu's display";
  }
  // The menu comes back through a reload after every battle: dressed again from the record.
  store()->Save();
  SceneManager::LoadScene(SceneManager::GetActiveScene()->name());
  game().Wait(3);
  for (const char* part : dressed) EXPECT_TRUE(Wears(part)) << part << " after a reload";
  Wear({"eq22", "eq20"});
  store()->EquipItem();
  game().Frames(2);
  EXPECT_TRUE(Wears("wp/eq22")) << "the new weapon";
  EXPECT_FALSE(Wears("wp/eq28"));
  EXPECT_FALSE(Wears("hat/eq6")) << "the helmet taken off";
  EXPECT_FALSE(Wears("shield/eq13")) << "the shield taken off";
  Enter(1);
  game().Frames(2);
  EXPECT_TRUE(Wears("wp/eq22")) << "in the battle";
  EXPECT_TRUE(Wears("armor/eq20")) << "in the battle";
}
}  // namespace
