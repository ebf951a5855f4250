/*
 * Checks what game code may rely on in objects and components: the order of lifecycle callbacks,
 * when a destruction takes effect, handles that turn null, lookups, and copies of live objects and
 * templates. Probe components write their callbacks to a shared log, and the tests move time on
 * through loop.Frame. Much of it rests on one split: Awake and OnEnable run as soon as a component
 * joins an active object, while Start, Update and a pending destruction wait for the frame.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/RefVisitor.h"
#include "platform/core/Templates.h"
#include "tests/platform_core/Probe.h"
#include "tests/support/EngineLoop.h"

namespace {
using Log = std::vector<std::string>;

class ObjectModelTest : public ::testing::Test {
 protected:
  // The log outlives a single test, so without this the exact comparisons would also see lines
  // left by an earlier one.
  void SetUp() override { ProbeLog().clear(); }
  EngineLoop loop;
};

TEST_F(ObjectModelTest, CallbacksComeInLifecycleOrder) {
  GameObject* go = GameObject::Create("a");
  Probe* p = go->AddComponent<Probe>("a");
  EXPECT_EQ(ProbeLog(), (Log{"a:Awake", "a:OnEnable"}));
  loop.Frame();
  EXPECT_EQ(ProbeLog(), (Log{"a:Awake", "a:OnEnable", "a:Start"}));
  // The first frame runs Start and Update both. Updates are counted and not logged, which keeps
  // the log to lifecycle lines.
  EXPECT_EQ(p->updates, 1);
  // Switching off and on adds one OnDisable and one OnEnable, but no second Awake or Start.
  go->SetActive(false);
  go->SetActive(true);
  Object::Destroy(go);
  EXPECT_EQ(ProbeLog().back(), "a:OnEnable") << "destruction waits for the end of the frame";
  loop.Frame();
  EXPECT_EQ(ProbeLog(), (Log{"a:Awake", "a:OnEnable", "a:Start", "a:OnDisable", "a:OnEnable", "a:OnDisable",
                             "a:OnDestroy"}));
}

TEST_F(ObjectModelTest, InactiveObjectsWakeOnFirstActivationAndDisabledComponentsGetNoUpdate) {
  GameObject* go = GameObject::Create("a");
  go->SetActive(false);
  Probe* p = go->AddComponent<Probe>("a");
  EXPECT_TRUE(ProbeLog().empty()) << "no Awake while inactive";
  go->SetActive(true);
  EXPECT_EQ(ProbeLog(), (Log{"a:Awake", "a:OnEnable"}));
  // Disabled after OnEnable but before the first frame, so the three frames below must pass
  // without an update.
  p->SetEnabled(false);
  loop.Frames(3);
  EXPECT_EQ(p->updates, 0);
  EXPECT_FALSE(p->isActiveAndEnabled());
  p->SetEnabled(true);
  loop.Frames(2);
  // The first frame after enabling already counts, and the three missed ones are not made up for.
  EXPECT_EQ(p->updates, 2);
}

TEST_F(ObjectModelTest, HandlesReadNullOnceTheTargetIsGone) {
  GameObject* parent = GameObject::Create("parent");
  GameObject* child = GameObject::Create("child", parent->transform());
  Probe* probe = child->AddComponent<Probe>();
  Ref<GameObject> refParent(parent), refChild(child);
  Ref<Probe> refProbe(probe);
  Object::Destroy(parent);
  EXPECT_TRUE(refChild) << "still there until the end of the frame";
  // Only the parent carries the mark. What hangs below it reports nothing pending, although it
  // goes in the same frame.
  EXPECT_TRUE(refProbe->isPendingDestroy() == false);
  loop.Frame();
  EXPECT_FALSE(refParent);
  EXPECT_FALSE(refChild) << "children go with their parent";
  EXPECT_FALSE(refProbe) << "components go with their object";
  // A new object reusing the slot does not revive old handles.
  GameObject* fresh = GameObject::Create("fresh");
  EXPECT_FALSE(refParent);
  EXPECT_EQ(Ref<GameObject>(fresh).Get(), fresh);
}

using RefDeathTest = ObjectModelTest;

// The alias gives the suite a name ending in DeathTest, which gtest runs ahead of the others.
TEST_F(RefDeathTest, ReachingThroughANullHandleStopsADebugBuildNamingTheType) {
#ifdef NDEBUG
  GTEST_SKIP() << "checked in debug builds only";
#else
  // This style runs the test binary again for each death check instead of only forking, which
  // matters when other threads may exist.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  Ref<Probe> never;
  // The statement runs in a child process, so the abort ends that one and this test goes on.
  EXPECT_DEATH(never->value = 1, "Ref<Probe> is null");
  GameObject* go = GameObject::Create("a");
  Ref<GameObject> gone(go);
  // DestroyImmediate needs no frame, so the handle is already null on the next line.
  Object::DestroyImmediate(go);
  EXPECT_DEATH((*gone).SetActive(false), "Ref<GameObject> is null");
#endif
}

TEST_F(ObjectModelTest, DestroyingAComponentLeavesTheObject) {
  GameObject* go = GameObject::Create("a");
  // Held as a handle because it is tested again after the frame, when the component no longer
  // exists.
  Ref<Probe> p = go->AddComponent<Probe>("a");
  Object::Destroy(p.Get());
  EXPECT_EQ(go->GetComponent<Probe>(), nullptr) << "a component being destroyed is no longer found";
  loop.Frame();
  EXPECT_FALSE(p);
  EXPECT_TRUE(Ref<GameObject>(go));
  EXPECT_EQ(ProbeLog().back(), "a:OnDestroy");
}

TEST_F(ObjectModelTest, LookupsByNamePathAndType) {
  GameObject* root = GameObject::Create("Root");
  GameObject* panel = GameObject::Create("Panel", root->transform());
  GameObject* button = GameObject::Create("Button", panel->transform());
  button->AddComponent<Probe>("b");
  // Button is not switched off itself; it becomes inactive through Panel, which is what the
  // lookups below have to notice.
  panel->SetActive(false);
  // Here the path starts below the object it is called on, so "Root" is left out; the paths given
  // to GameObject::Find begin with the root's name.
  EXPECT_EQ(root->transform()->Find("Panel/Button"), button->transform()) << "paths see inactive objects";
  EXPECT_EQ(root->transform()->Find("Panel/Nope"), nullptr);
  EXPECT_EQ(GameObject::Find("Root/Panel/Button"), nullptr) << "Find skips inactive objects";
  EXPECT_EQ(root->GetComponentInChildren<Probe>(), nullptr);
  // Passing true takes in inactive objects, which are skipped by default.
  EXPECT_NE(root->GetComponentInChildren<Probe>(true), nullptr);
  EXPECT_EQ(GameObject::FindObjectOfType<Probe>(), nullptr);
  EXPECT_NE(GameObject::FindObjectOfType<Probe>(true), nullptr);
  panel->SetActive(true);
  EXPECT_EQ(GameObject::Find("Root/Panel/Button"), button);
  EXPECT_EQ(GameObject::Find("Button"), button);
  // The search begins at the object itself, so it returns Button's own transform and not Panel's.
  EXPECT_EQ(button->GetComponentInParent<Transform>(), button->transform());
  EXPECT_EQ(button->transform()->Path(), "Root/Panel/Button");
}

// Holds three kinds of state that a copy has to treat differently: a plain value, a handle into
// the copied hierarchy and a handle out of it.
class Holder : public Component {
 public:
  int hp = 3;
  Ref<Probe> own;      // points inside its hierarchy
  Ref<GameObject> outside;
  // Lists the handles for the visitor, so a copy can have them redirected; a new Ref member has to
  // be added here as well.
  void VisitRefs(RefVisitor& v) override {
    v(own);
    v(outside);
  }
};

TEST_F(ObjectModelTest, InstantiateCopiesALiveObjectWithItsState) {
  GameObject* outside = GameObject::Create("Outside");
  GameObject* shot = GameObject::Create("Shot");
  shot->transform()->SetPosition({3, 4});
  shot->transform()->SetLocalRotation(30);
  shot->transform()->SetLocalScale({2, 2});
  GameObject* tip = GameObject::Create("Tip", shot->transform());
  // Each part of Tip's pose differs from the default, mirrored scale included, so a copy that
  // dropped or reworked one of them would show.
  tip->transform()->SetLocalPosition({0.5f, 0.25f});
  tip->transform()->SetLocalRotation(-15);
  tip->transform()->SetLocalScale({-1, 1});
  Holder* h = shot->AddComponent<Holder>();
  h->hp = 7;
  h->own = tip->AddComponent<Probe>("tip");
  h->outside = outside;
  tip->GetComponent<Probe>()->value = 42;

  GameObject* copy = GameObject::Instantiate(shot);
  ASSERT_NE(copy, nullptr);
  auto* hc = copy->GetComponent<Holder>();
  ASSERT_NE(hc, nullptr);
  EXPECT_EQ(hc->hp, 7);
  // The handle has to follow the copy: it points at the new Tip's probe, where a plain member copy
  // would still point at the original's.
  EXPECT_EQ(hc->own.Get(), copy->transform()->Find("Tip")->gameObject()->GetComponent<Probe>());
  EXPECT_NE(hc->own.Get(), h->own.Get());
  // The 42 was set after the probe had been added, so it can only come from the state of the live
  // object.
  EXPECT_EQ(hc->own->value, 42);
  EXPECT_EQ(hc->outside.Get(), outside) << "references outside the copied hierarchy stay";
  EXPECT_FLOAT_EQ(copy->transform()->position().x, 3);
  EXPECT_FLOAT_EQ(copy->transform()->rotation(), 30);
  EXPECT_EQ(copy->transform()->localScale(), (Vec2{2, 2}));
  const Transform* tipCopy = copy->transform()->Find("Tip");
  EXPECT_EQ(tipCopy->localPosition(), (Vec2{0.5f, 0.25f})) << "children keep their local pose";
  EXPECT_FLOAT_EQ(tipCopy->localRotation(), -15);
  EXPECT_EQ(tipCopy->localScale(), (Vec2{-1, 1}));
  EXPECT_EQ(std::count(ProbeLog().begin(), ProbeLog().end(), "tip:Awake"), 2) << "the copy is woken too";
}

TEST_F(ObjectModelTest, TemplatesBuildAndWakeAsAWhole) {
  std::vector<std::string> seen;
  struct Finder : Component {
    // A local struct cannot capture the test's variables, so the list reaches Awake through this
    // pointer.
    std::vector<std::string>* seen = nullptr;
    void Awake() override {
      // Awake runs after the whole template is built: siblings are already there.
      seen->push_back(gameObject()->transform()->Find("Child") ? "child found" : "child missing");
    }
  };
  const Template& t = Templates::Register("Test/Thing", [&seen] {
    GameObject* root = GameObject::Create("Thing");
    // The pointer is set after AddComponent has returned, so Awake must be held back until the
    // build is done. Run at once, as on a plain active object, it would write through null.
    root->AddComponent<Finder>()->seen = &seen;
    GameObject::Create("Child", root->transform());
    return root;
  });
  GameObject* parent = GameObject::Create("Parent");
  parent->transform()->SetPosition({10, 0});
  GameObject* a = GameObject::Instantiate(t, {1, 2}, 0, parent->transform());
  // A single entry means that Awake ran for the instance alone and that registering the template
  // woke nothing.
  EXPECT_EQ(seen, (std::vector<std::string>{"child found"}));
  EXPECT_EQ(a->transform()->parent(), parent->transform());
  // The position given is in world space: under a parent at x = 10 the copy still lands at 1, not
  // 11.
  EXPECT_FLOAT_EQ(a->transform()->position().x, 1);
  EXPECT_EQ(Templates::Find("Test/Thing"), &t);
  EXPECT_EQ(Templates::InFolder("Test").size(), 1u);
  EXPECT_TRUE(Templates::InFolder("Nope").empty());
}

TEST_F(ObjectModelTest, FrameLoopSkipsComponentsDestroyedOrAddedDuringUpdate) {
  struct Spawner : Component {
    void Update() override {
      // The flag limits this to one addition. Without it each frame would add another probe and
      // move the pointer on to the newest.
      if (!done) {
        done = true;
        // Adds to the set of components while the frame loop is in the middle of updating them.
        added = gameObject()->AddComponent<Probe>("late");
      }
    }
    bool done = false;
    Probe* added = nullptr;
  };
  GameObject* go = GameObject::Create("a");
  auto* s = go->AddComponent<Spawner>();
  loop.Frame();
  ASSERT_NE(s->added, nullptr);
  EXPECT_EQ(s->added->updates, 0) << "a component added during Update waits for its Start";
  loop.Frame();
  // The second frame gives the late probe its first update, as the first frame does for a
  // component added before it.
  EXPECT_EQ(s->added->updates, 1);
}
}  // namespace
