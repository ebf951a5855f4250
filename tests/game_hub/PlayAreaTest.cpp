// The play area a battle's shots and corpses read: found as a scene search finds it (inactive
// included; hidden, destroyed and unloaded ones not), whether one lives or several.
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/GameObject.h"
#include "platform/core/HideFlags.h"
#include "services/PlayArea.h"
#include "tests/support/EngineLoop.h"

namespace {
class EdgeMarkers : public Component, public PlayArea {
 public:
  bool Edges(Vec2& bottomLeft, Vec2& topRight) const override {
    bottomLeft = {-1.f, -2.f};
    topRight = {3.f, 4.f};
    return true;
  }
};

EdgeMarkers* MakeEdges(const char* name) { return GameObject::Create(name)->AddComponent<EdgeMarkers>(); }
}  // namespace

TEST(PlayAreaTest, OneOrNoneIsFoundAsASceneSearchWouldFindIt) {
  const struct {
    const char* what;
    std::function<void(EdgeMarkers&)> change;
    bool found;
  } cases[] = {
      {"active", [](EdgeMarkers&) {}, true},
      {"inactive", [](EdgeMarkers& e) { e.gameObject()->SetActive(false); }, true},
      {"under an inactive parent", [](EdgeMarkers& e) {
         GameObject* parent = GameObject::Create("Parent");
         parent->SetActive(false);
         e.transform()->SetParent(parent->transform(), false);
       }, true},
      {"hidden", [](EdgeMarkers& e) { e.gameObject()->hideFlags = HideFlags::Hide; }, false},
      {"its component destroyed this frame", [](EdgeMarkers& e) { Object::Destroy(&e); }, false},
  };
  // Each case gets its own loop, and the two checks before the marker is made show that nothing
  // findable is left over from the case before.
  for (const auto& c : cases) {
    EngineLoop loop;
    loop.Frame();
    Vec2 low, high;
    EXPECT_EQ(PlayArea::Find(), nullptr) << c.what;
    EXPECT_FALSE(PlayArea::EdgesOrView(low, high)) << c.what;
    EdgeMarkers* edges = MakeEdges("InventoryEdges");
    c.change(*edges);
    // No frame has run since the change, so a component only just passed to Destroy must already
    // be missed by both searches.
    EXPECT_EQ(PlayArea::Find(), GameObject::FindObjectOfType<PlayArea>(true)) << c.what;
    EXPECT_EQ(PlayArea::Find(), c.found ? edges : nullptr) << c.what;
    EXPECT_EQ(PlayArea::EdgesOrView(low, high), c.found) << c.what;
    if (c.found) {
      // A height of 4 can only have been written by the marker, as nothing else in the test sets
      // it.
      EXPECT_EQ(high.y, 4.f) << c.what;
    }
    loop.Frame();
  }
}

TEST(PlayAreaTest, OfSeveralTheFirstInTheSceneWinsAndADestroyedOneIsForgotten) {
  EngineLoop loop;
  EdgeMarkers* first = MakeEdges("First");
  EdgeMarkers* second = MakeEdges("Second");
  loop.Frame();
  EXPECT_EQ(PlayArea::Find(), first);
  // Destroying the winner has to move the answer on to the second marker, so a remembered result
  // may not outlive its object.
  Object::Destroy(first->gameObject());
  loop.Frame();
  EXPECT_EQ(PlayArea::Find(), second);
  Object::Destroy(second->gameObject());
  loop.Frame();
  EXPECT_EQ(PlayArea::Find(), nullptr);
}
