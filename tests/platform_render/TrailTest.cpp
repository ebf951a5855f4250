// A trail lays points as its object moves and lets them go after its time.
#include "platform/render/TrailRenderer.h"
#include "tests/platform_render/RenderFixture.h"

namespace {
class TrailTest : public RenderFixture {};

TEST_F(TrailTest, LaysPointsWhileMovingAndForgetsThemAfterItsTime) {
  auto* go = GameObject::Create("Spear");
  auto* trail = go->AddComponent<TrailRenderer>();
  trail->time = 0.25f;
  trail->startWidth = 0.2f;
  trail->startColor = Color(1, 1, 1);
  trail->endColor = Color(1, 1, 1);
  for (int i = 0; i < 20; ++i) {
    go->transform()->SetPosition({-3.0f + i * 0.3f, 0});
    loop_->Frame();
  }
  EXPECT_GE(trail->positionCount(), 14);  // a quarter second of frames, with the head
  EXPECT_LE(trail->positionCount(), 17);
  auto px = Draw();
  EXPECT_TRUE(Near(px->At(160 + 50 * 2, 90), {255, 255, 255, 255}, 30));  // x 2, behind the head at 2.7
  EXPECT_TRUE(Near(px->At(160 - 50 * 3, 90), {0, 0, 0, 255}));            // x -3 is long gone
  // Standing still, the trail runs out.
  loop_->Seconds(0.5);
  EXPECT_LE(trail->positionCount(), 1);
  // Small moves slide the head rather than piling up points.
  for (int i = 0; i < 30; ++i) {
    go->transform()->SetPosition({2.7f + i * 0.001f, 0});
    loop_->Frame();
  }
  EXPECT_LE(trail->positionCount(), 2);
  trail->Clear();
  EXPECT_EQ(trail->positionCount(), 0);
}

TEST_F(TrailTest, ReEnablingStartsAFreshTrailAndCopiesStartEmpty) {
  auto* go = GameObject::Create("Arrow");
  auto* trail = go->AddComponent<TrailRenderer>();
  for (int i = 0; i < 5; ++i) {
    go->transform()->SetPosition({i * 0.5f, 0});
    loop_->Frame();
  }
  EXPECT_GT(trail->positionCount(), 2);
  GameObject* copy = GameObject::Instantiate(go);
  EXPECT_EQ(copy->GetComponent<TrailRenderer>()->positionCount(), 0);
  go->SetActive(false);
  go->SetActive(true);
  EXPECT_EQ(trail->positionCount(), 0);
}
}  // namespace
