// Small pieces of the battlefield's edges: a pooled object that carries DestroyObject goes
// back to its pool when it meets the ground, and only then; a screen edge made with a
// ColliderCreator gets its box.
#include "battle/ColliderCreator.h"
#include "battle/DestroyObject.h"
#include "platform/core/CreationBatch.h"
#include "platform/ui/RectTransform.h"
#include "platform/core/Templates.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "tests/game_battle/BattleFixture.h"
#include "tools/SmartPool.h"

namespace {
// Far off the battlefield, so its own floor is not met.
GameObject* Box(const char* name, const char* tag, Vec2 at) {
  GameObject* go = GameObject::Create(name);
  go->tag = tag;
  go->transform()->SetPosition(at);
  go->AddComponent<BoxCollider2D>()->SetSize({4, 0.5f});
  return go;
}
}  // namespace

TEST_F(BattleTest, AFallingPooledObjectGoesBackWhenItTouchesTheGroundAndOnlyThen) {
  Boot();
  static const Template& drop = Templates::Register("Test/GroundDrop", [] {
    GameObject* go = GameObject::Create("GroundDrop");
    go->AddComponent<Rigidbody2D>();
    go->AddComponent<BoxCollider2D>()->SetTrigger(true);
    go->AddComponent<DestroyObject>();
    return go;
  });
  Box("TestGround", "Ground", {-200, -6});
  Box("TestShield", "EnemyShield", {-300, -6});
  GameObject* onGround = SmartPool::Instance()->Spawn(drop, {-200, -3}, 0);
  GameObject* onShield = SmartPool::Instance()->Spawn(drop, {-300, -3}, 0);
  ASSERT_NE(onGround, nullptr);
  ASSERT_NE(onShield, nullptr);
  game().Wait(1.5);
  EXPECT_FALSE(onGround->activeSelf()) << "back in the pool";
  EXPECT_EQ(onGround->transform()->parent(), SmartPool::Instance()->transform());
  EXPECT_TRUE(onShield->activeSelf()) << "another contact does nothing";
  EXPECT_LT(onShield->transform()->position().y, -6) << "it fell through";
}

TEST_F(BattleTest, AScreenEdgeGetsItsBoxAlongTheScreenOrAsHighAsTheAimingCanvas) {
  Boot();
  const auto edge = [](bool horizontal) {
    CreationBatch batch;  // the scene's value is set before it wakes
    GameObject* go = GameObject::Create(horizontal ? "EdgeTop" : "EdgeLeft");
    go->AddComponent<ColliderCreator>()->isHorizontal = horizontal;
    return go;
  };
  GameObject* top = edge(true);
  GameObject* left = edge(false);
  ASSERT_NE(top->GetComponent<BoxCollider2D>(), nullptr);
  EXPECT_EQ(top->GetComponent<BoxCollider2D>()->size(), Vec2(1920, 50));
  const float canvasHeight = Shooter::Instance()->canvasRT->rect().height;
  EXPECT_GT(canvasHeight, 0);
  EXPECT_EQ(left->GetComponent<BoxCollider2D>()->size(), Vec2(50, canvasHeight));
}
