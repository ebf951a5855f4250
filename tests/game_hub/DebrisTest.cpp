// Flying debris: spawned from the pool with a sprite, spinning clockwise, and taken back the
// moment it leaves the battlefield on any side.
#include <gtest/gtest.h>

#include "HubTestSupport.h"
#include "platform/core/Transform.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "services/CloneableObject.h"
#include "tools/SmartPool.h"
#include "ui/UIController.h"
#include "ui/equipment/InventoryController.h"

using namespace hub_test;

namespace {
// Boots the game as far as the gameplay for each test and keeps one sprite to throw. hub_ is a
// plain pointer that owns nothing, so it must not be used once game_ is gone.
class DebrisTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game_ = Boot(Start().Url(UnreachableUrl()));
    ASSERT_TRUE(RunUntilGameplay(*game_));
    hub_ = GamePlayResource::Existing();
    ASSERT_NE(hub_, nullptr);
    helmet_ = hub_->EquipmentSpriteLoader->GetSprite("eq2");
    ASSERT_NE(helmet_, nullptr);
  }
  void TearDown() override {
    // Only the gravity test starts the physics itself, hence the question first. TearDown runs
    // even after a failed ASSERT, so a started system does not reach the next test, and it ends
    // while game_ still exists.
    if (PhysicsSystem::IsRunning()) PhysicsSystem::Shutdown();
  }

  // Hands back the thrown piece, or null with a failure already noted. gtest's ASSERT macros
  // cannot be used in a function that returns a value, so stopping the test is left to the caller.
  CloneableObject* Throw(Vec2 at, float rotation, float speed) {
    Rigidbody2D* body = hub_->SpawnCloneable(helmet_, at, rotation, {0.8f, 0.8f}, speed);
    EXPECT_NE(body, nullptr);
    return body != nullptr ? body->GetComponent<CloneableObject>() : nullptr;
  }

  std::unique_ptr<GameHarness> game_;
  GamePlayResource* hub_ = nullptr;
  std::shared_ptr<Sprite> helmet_;
};
}  // namespace

TEST_F(DebrisTest, ShowsItsSpriteAtThePoseAndSpinsClockwise) {
  CloneableObject* debris = Throw({1, 2}, 30, 1500);
  ASSERT_NE(debris, nullptr);
  GameObject* go = debris->gameObject();
  EXPECT_TRUE(go->activeInHierarchy());
  EXPECT_EQ(go->GetComponent<SpriteRenderer>()->sprite, helmet_);
  EXPECT_EQ(go->transform()->position(), Vec2(1, 2));
  EXPECT_EQ(go->transform()->localScale(), Vec2(0.8f, 0.8f));
  EXPECT_FLOAT_EQ(go->transform()->rotation(), 30);

  // Its limits are the equipment screen's edge markers.
  const InventoryController& inventory = *UIController::Instance()->InventoryController;
  EXPECT_EQ(debris->top(), inventory.TransformTop->position().y);
  EXPECT_EQ(debris->bottom(), inventory.TransformBot->position().y);
  EXPECT_EQ(debris->right(), inventory.TransformRight->position().x);
  EXPECT_EQ(debris->left(), inventory.TransformLeft->position().x);

  game_->Frames(1);
  // Clockwise means a falling angle: at 1500 degrees a second and 60 frames a second, one frame
  // takes it from 30 to 5.
  EXPECT_NEAR(go->transform()->rotation(), 30 - 1500.0f / 60, 1e-3) << "25 degrees clockwise in one frame";

  CloneableObject* still = Throw({0, 0}, 10, 0);
  game_->Frames(3);
  EXPECT_FLOAT_EQ(still->transform()->rotation(), 10) << "thrown with speed 0, it does not spin";
}

TEST_F(DebrisTest, LeavingTheBattlefieldOnAnySideSendsItBackToThePoolEmptyHanded) {
  const InventoryController& inventory = *UIController::Instance()->InventoryController;
  const float top = inventory.TransformTop->position().y;
  const float bottom = inventory.TransformBot->position().y;
  const float left = inventory.TransformLeft->position().x;
  const float right = inventory.TransformRight->position().x;
  struct Case {
    const char* side;
    Vec2 to;
  };
  // Each target lies 0.1 past one marker and at 0 on the other axis, so that only the side under
  // test is crossed.
  const Case cases[] = {{"above", {0, top + 0.1f}},
                        {"below", {0, bottom - 0.1f}},
                        {"right", {right + 0.1f, 0}},
                        {"left", {left - 0.1f, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.side);
    CloneableObject* debris = Throw({0, 0}, 0, 1500);
    ASSERT_NE(debris, nullptr);
    GameObject* go = debris->gameObject();
    // A child hung on the piece must be destroyed when the piece goes back to the pool, or the
    // next throw would carry it along.
    GameObject::Create("StuckShot", go->transform());
    game_->Frames(1);
    ASSERT_TRUE(go->activeSelf()) << "inside the battlefield it stays";

    go->transform()->SetPosition(c.to);
    game_->Frames(1);
    EXPECT_FALSE(go->activeSelf());
    EXPECT_EQ(go->transform()->childCount(), 0);
    EXPECT_EQ(go->transform()->parent(), SmartPool::Instance()->transform()) << "parked in the pool";
    EXPECT_EQ(GameObject::Find("StuckShot"), nullptr);

    // The next throw takes the same copy back, at rest and where it is thrown.
    CloneableObject* again = Throw({2, 1}, 0, 1500);
    EXPECT_EQ(again, debris);
    EXPECT_TRUE(go->activeSelf());
    EXPECT_EQ(go->transform()->parent(), nullptr);
    EXPECT_EQ(go->GetComponent<Rigidbody2D>()->velocity(), Vec2(0, 0));
    // Sends the copy out over the bottom, so that it is back in the pool before the next side's
    // turn.
    go->transform()->SetPosition({0, bottom - 1});
    game_->Frames(1);
  }
}

TEST_F(DebrisTest, APushedPieceFallsOffTheBottomUnderGravity) {
  PhysicsSystem::Init();
  CloneableObject* debris = Throw({0, 0}, 0, 1500);
  ASSERT_NE(debris, nullptr);
  Rigidbody2D* body = debris->GetComponent<Rigidbody2D>();
  // At 2 units a second the piece is about 0.6 to the right after 0.3 s, so the check for 0.4
  // leaves room for step timing. The upward 5 only delays the fall, as gravity turns it round.
  body->SetVelocity({2, 5});
  game_->Wait(0.3);
  EXPECT_TRUE(debris->gameObject()->activeSelf());
  EXPECT_GT(debris->transform()->position().x, 0.4f);
  game_->Wait(5);
  EXPECT_FALSE(debris->gameObject()->activeSelf()) << "it fell below the bottom marker";
}
