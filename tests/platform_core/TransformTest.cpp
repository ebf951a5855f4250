/*
 * Checks the 2D transform hierarchy: how local and world values convert into each other, and how
 * changes of parent affect pose, order and active state. Poses are set through one side, local or
 * world, and read through the other, so an error in either conversion shows up. Mirrored parents
 * get special attention because a negative scale reverses the sense of rotation. Most comparisons
 * allow a small tolerance, but the matrix test demands exact equality.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "tests/support/EngineLoop.h"

namespace {
// Allows for float rounding in the sines, cosines and divisions of a pose conversion.
constexpr float kEps = 1e-4f;

struct ParentPose {
  const char* name;
  Vec2 position;
  float rotation;
  Vec2 scale;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ParentPose. Without it, a failure would print the raw bytes of the struct.
void PrintTo(const ParentPose& p, std::ostream* os) { *os << p.name; }

class ReparentTest : public ::testing::TestWithParam<ParentPose> {
 protected:
  EngineLoop loop;
};

TEST_P(ReparentTest, KeepsTheWorldPose) {
  const ParentPose& pp = GetParam();
  GameObject* parent = GameObject::Create("parent");
  parent->transform()->SetLocalPosition(pp.position);
  parent->transform()->SetLocalRotation(pp.rotation);
  parent->transform()->SetLocalScale(pp.scale);
  GameObject* item = GameObject::Create("item");
  // The item has no parent yet, so these world values are also its local ones.
  item->transform()->SetPosition({2.5f, -1});
  item->transform()->SetRotation(20);
  item->transform()->SetLocalScale({1, 1});

  // Without a second argument the world pose is kept, so the local values are recomputed against
  // the parent.
  item->transform()->SetParent(parent->transform());
  EXPECT_NEAR(item->transform()->position().x, 2.5f, kEps);
  EXPECT_NEAR(item->transform()->position().y, -1, kEps);
  EXPECT_NEAR(item->transform()->rotation(), 20, kEps);
  // The sign is ignored because under the mirrored parent the same world pose may come with a
  // negative x scale.
  EXPECT_NEAR(std::fabs(item->transform()->lossyScale().x), 1, kEps);

  // Detaching must convert back as well, so errors from both directions would add up here.
  item->transform()->SetParent(nullptr);
  EXPECT_NEAR(item->transform()->position().x, 2.5f, kEps);
  EXPECT_NEAR(item->transform()->rotation(), 20, kEps);
  EXPECT_EQ(item->transform()->parent(), nullptr);
}

// Each pose adds one difficulty: offset, quarter turn, uneven scale with rotation, and reflection.
// The names become parts of the test names, so they must be unique and contain only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Poses, ReparentTest,
                         ::testing::Values(ParentPose{"plain", {0, 0}, 0, {1, 1}},
                                           ParentPose{"moved", {4, 3}, 0, {1, 1}},
                                           ParentPose{"turned", {1, 1}, 90, {1, 1}},
                                           ParentPose{"scaled", {0, 2}, 45, {2, 0.5f}},
                                           ParentPose{"mirrored", {-3, 0}, 10, {-1, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TransformTest, MirroredParentTurnsChildrenTheOtherWay) {
  EngineLoop loop;
  GameObject* body = GameObject::Create("body");
  body->transform()->SetLocalScale({-1, 1});
  GameObject* arm = GameObject::Create("arm", body->transform());
  arm->transform()->SetLocalPosition({1, 0});
  arm->transform()->SetLocalRotation(30);
  // Local x 1 times the body's x scale -1 gives -1.
  EXPECT_NEAR(arm->transform()->position().x, -1, kEps);
  // Reflection reverses the turn, so 30 degrees locally is -30 in the world.
  EXPECT_NEAR(arm->transform()->rotation(), -30, kEps);
  EXPECT_TRUE(arm->transform()->IsMirrored());
  // Setting the world rotation under the mirror gives the local one back.
  arm->transform()->SetRotation(-45);
  EXPECT_NEAR(arm->transform()->localRotation(), 45, kEps);
  // The right vector follows what is drawn.
  const Vec2 tip = arm->transform()->TransformPoint({1, 0});
  // The local right vector turned by 45 degrees has x = cos 45, about 0.707, and the mirror makes
  // it -0.707. Subtracting the position leaves the direction alone.
  EXPECT_NEAR(tip.x - arm->transform()->position().x, -std::cos(45 * 3.14159265f / 180), kEps);
}

// World poses are composed from each level's local matrix, kept until a local value changes:
// after every kind of change the world matrix is the one composed from the values afresh.
TEST(TransformTest, WorldMatrixFollowsEveryChangeOfALevel) {
  EngineLoop loop;
  GameObject* root = GameObject::Create("root");
  GameObject* mid = GameObject::Create("mid", root->transform());
  GameObject* leaf = GameObject::Create("leaf", mid->transform());
  GameObject* other = GameObject::Create("other");
  other->transform()->SetLocalPosition({-2, 5});
  other->transform()->SetLocalRotation(-70);
  other->transform()->SetLocalScale({2, 2});
  // Recomputes the world matrix from the local values alone. Walking upwards, it puts each
  // parent's matrix on the left, so the leaf's transform applies to a point first and the root's
  // last.
  auto fresh = [](const Transform* t) {
    Affine2D m = Affine2D::FromTRS(t->localPosition(), t->localRotation(), t->localScale());
    for (const Transform* p = t->parent(); p != nullptr; p = p->parent())
      m = Affine2D::FromTRS(p->localPosition(), p->localRotation(), p->localScale()) * m;
    return m;
  };
  // Compares floats exactly, on purpose: a stale matrix fails, but so would a product grouped in
  // another order, because rounding could differ in the last bit. Only the leaf is read, so
  // changes higher up must show through it.
  auto expectFresh = [&](const char* step) {
    const Affine2D got = leaf->transform()->LocalToWorld();
    const Affine2D want = fresh(leaf->transform());
    EXPECT_EQ(got.a, want.a) << step;
    EXPECT_EQ(got.b, want.b) << step;
    EXPECT_EQ(got.c, want.c) << step;
    EXPECT_EQ(got.d, want.d) << step;
    EXPECT_EQ(got.tx, want.tx) << step;
    EXPECT_EQ(got.ty, want.ty) << step;
  };
  // Reading before the first change lets matrices be stored, so the later steps test that they are
  // renewed and not just built once.
  expectFresh("made");
  root->transform()->SetLocalPosition({3, 1});
  expectFresh("root moved");
  mid->transform()->SetLocalRotation(35);
  expectFresh("middle turned");
  mid->transform()->SetLocalScale({-1, 1});
  expectFresh("middle mirrored");
  leaf->transform()->SetLocalPosition({0.5f, 2});
  leaf->transform()->SetLocalRotation(12);
  leaf->transform()->SetLocalScale({1, 3});
  expectFresh("leaf posed");
  mid->transform()->SetParent(other->transform(), true);  // its scale is worked out again
  expectFresh("middle moved under another parent");
  // World setters are stored as new local values, so they must renew the matrix as the local
  // setters do.
  mid->transform()->SetPosition({1, 1});
  mid->transform()->SetRotation(100);
  expectFresh("middle placed in the world");
  // With false the local values stay and the world pose changes, the opposite of the default used
  // in ReparentTest.
  leaf->transform()->SetParent(root->transform(), false);
  expectFresh("leaf moved keeping its local values");
}

TEST(TransformTest, SiblingOrderAndReparentingUnderOwnChildIsRefused) {
  EngineLoop loop;
  GameObject* root = GameObject::Create("root");
  GameObject* a = GameObject::Create("a", root->transform());
  GameObject* b = GameObject::Create("b", root->transform());
  GameObject* c = GameObject::Create("c", root->transform());
  c->transform()->SetAsFirstSibling();
  // The order is now c, a, b, which puts a at index 1.
  EXPECT_EQ(root->transform()->GetChild(0), c->transform());
  EXPECT_EQ(a->transform()->GetSiblingIndex(), 1);
  a->transform()->SetAsLastSibling();
  // The order is now c, b, a.
  EXPECT_EQ(root->transform()->GetChild(2), a->transform());
  // An index past the end is clamped to the last place, here 2 of three children, giving c, a, b.
  b->transform()->SetSiblingIndex(99);
  EXPECT_EQ(b->transform()->GetSiblingIndex(), 2);
  // a is a child of root, so accepting this would close a loop, and any walk up the parents would
  // never reach null.
  root->transform()->SetParent(a->transform());
  EXPECT_EQ(root->transform()->parent(), nullptr) << "no cycles";
}

TEST(TransformTest, ReparentingUnderAnInactiveParentDeactivates) {
  EngineLoop loop;
  GameObject* hidden = GameObject::Create("hidden");
  hidden->SetActive(false);
  GameObject* item = GameObject::Create("item");
  item->transform()->SetParent(hidden->transform());
  // The item's own flag is untouched; only the state derived from its ancestors changes, which is
  // why detaching makes it active again without a call to SetActive.
  EXPECT_TRUE(item->activeSelf());
  EXPECT_FALSE(item->activeInHierarchy());
  item->transform()->SetParent(nullptr);
  EXPECT_TRUE(item->activeInHierarchy());
}
}  // namespace
