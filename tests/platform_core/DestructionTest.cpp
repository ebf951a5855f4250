// Changes to the hierarchy made by destruction callbacks: what is taken out lives on, what is
// put or made under a dying object never dangles. Run under ASan, a slip shows as a
// use-after-free on the next walk of the scene or as a leak.
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/GameObject.h"
#include "platform/core/ObjectRegistry.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Templates.h"
#include "platform/sys/Log.h"
#include "tests/platform_core/Probe.h"
#include "tests/support/EngineLoop.h"

namespace {
using Lines = std::vector<std::string>;

// Runs a function from one of its destruction callbacks.
class OnTeardown : public Component {
 public:
  // Either hook may be left unset. Calling an empty std::function throws, so each callback tests
  // its hook first. The component passes itself, which lets a hook reach its own transform without
  // capturing it.
  std::function<void(OnTeardown&)> onDisable, onDestroy;
  void OnDisable() override {
    if (onDisable) onDisable(*this);
  }
  void OnDestroy() override {
    if (onDestroy) onDestroy(*this);
  }
};

// Copies the names, so the list can still be compared after the objects are gone.
std::vector<std::string> WalkNames() {
  std::vector<std::string> names;
  GameObject::ForEach([&](GameObject* go) { names.push_back(go->name); });
  return names;
}

// The probe lines of one label, in order.
Lines Entries(const std::string& label) {
  Lines out;
  for (const std::string& line : ProbeLog()) {
    // With position 0, rfind can match only at the start, which makes this a prefix test. The
    // colon keeps a label from matching a longer one that begins the same way.
    if (line.rfind(label + ":", 0) == 0) out.push_back(line);
  }
  return out;
}

bool Contains(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

class DestructionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ProbeLog().clear();
    Log::StartCapture();
    // Taken before the test makes anything, and after the loop member has been built, so whatever
    // was already alive does not count as a leak.
    baseline = ObjectRegistry::LiveCount();
  }
  EngineLoop loop;
  size_t baseline = 0;
};

// Enemy has two children, Blood with a Drop beneath it, and Body. A hook on Enemy moves Blood out
// while Enemy is being destroyed: Blood and Drop have to survive, Body has to go.
TEST_F(DestructionTest, AChildTakenOutOfADyingSubtreeLivesOn) {
  // Taken out from OnDestroy or from OnDisable, to the root or under a live object.
  struct Case {
    const char* name;
    bool fromOnDisable;
    bool underHolder;
  };
  for (const Case& c : {Case{"OnDestroy to the root", false, false}, Case{"OnDestroy under a holder", false, true},
                        Case{"OnDisable to the root", true, false}, Case{"OnDisable under a holder", true, true}}) {
    SCOPED_TRACE(c.name);
    ProbeLog().clear();
    GameObject* holder = GameObject::Create("Holder");
    GameObject* enemy = GameObject::Create("Enemy");
    GameObject* blood = GameObject::Create("Blood", enemy->transform());
    blood->transform()->SetLocalPosition({2, 0});
    Probe* bloodProbe = blood->AddComponent<Probe>("blood");
    GameObject* drop = GameObject::Create("Drop", blood->transform());
    drop->AddComponent<Probe>("drop");
    GameObject* body = GameObject::Create("Body", enemy->transform());
    body->AddComponent<Probe>("body");
    enemy->transform()->SetPosition({10, 0});
    Transform* to = c.underHolder ? holder->transform() : nullptr;
    // Child 0 is Blood because it was created under Enemy before Body; swapping the two creations
    // would take out Body.
    auto takeOut = [to](OnTeardown& self) { self.transform()->GetChild(0)->SetParent(to); };
    auto* hook = enemy->AddComponent<OnTeardown>();
    (c.fromOnDisable ? hook->onDisable : hook->onDestroy) = takeOut;
    // These handles read null once their target is freed, so they can be tested after the frame,
    // when the raw pointers to Enemy and Body may no longer be used.
    Ref<GameObject> enemyRef(enemy), bloodRef(blood), dropRef(drop), bodyRef(body);
    // One full frame first, so that Start has run and been logged before the destruction begins.
    loop.Frame();
    const int updatesBefore = bloodProbe->updates;

    // Destroy only marks Enemy. The hook runs, and the objects are freed, during the frame that
    // follows.
    Object::Destroy(enemy);
    loop.Frame();
    EXPECT_FALSE(enemyRef);
    EXPECT_FALSE(bodyRef) << "a child left in place goes with its parent";
    // Fatal, because the raw pointers to Blood and Drop are used from here on.
    ASSERT_TRUE(bloodRef);
    ASSERT_TRUE(dropRef) << "what is under the child taken out stays with it";
    EXPECT_EQ(blood->transform()->parent(), to);
    EXPECT_EQ(drop->transform()->parent(), blood->transform());
    EXPECT_FALSE(blood->isPendingDestroy());
    EXPECT_TRUE(blood->activeInHierarchy());
    EXPECT_TRUE(drop->activeInHierarchy());
    // Enemy's 10 plus Blood's local 2. The move must rework the local position so that this sum
    // stays the same under the new parent.
    EXPECT_FLOAT_EQ(blood->transform()->position().x, 12) << "it keeps its place in the world";
    const auto names = WalkNames();
    EXPECT_TRUE(Contains(names, "Blood") && Contains(names, "Drop"));
    EXPECT_FALSE(Contains(names, "Enemy") || Contains(names, "Body"));
    EXPECT_EQ(GameObject::Find("Blood"), blood);
    EXPECT_EQ(std::count(ProbeLog().begin(), ProbeLog().end(), "drop:OnDestroy"), 0);
    EXPECT_EQ(std::count(ProbeLog().begin(), ProbeLog().end(), "body:OnDestroy"), 1);
    // Taken out before its own OnDisable it never stops; after it, it is enabled again.
    EXPECT_EQ(Entries("blood"), c.fromOnDisable ? (Lines{"blood:Awake", "blood:OnEnable", "blood:Start"})
                                                : (Lines{"blood:Awake", "blood:OnEnable", "blood:Start",
                                                        "blood:OnDisable", "blood:OnEnable"}));
    loop.Frame();
    EXPECT_GT(bloodProbe->updates, updatesBefore) << "it is still driven by the frame loop";

    // The survivors have to go before the next case, which expects an empty scene and the same
    // baseline. In the holder cases Blood sits under Holder, so it is doomed both by itself and
    // through its parent.
    Object::Destroy(blood);
    Object::Destroy(holder);
    loop.Frame();
    EXPECT_FALSE(dropRef);
    EXPECT_EQ(ObjectRegistry::LiveCount(), baseline);
    EXPECT_TRUE(WalkNames().empty());
  }
}

TEST_F(DestructionTest, WhatIsDoomedItselfGoesFromWhereverItWasMoved) {
  // Each is moved to a live holder during the destruction and must still be freed there,
  // unlinked from the holder rather than from where it was.
  struct Case {
    const char* name;
    // Called when Parent is already marked but the frame that destroys it has not run, so the
    // hooks are added to objects that are still intact.
    std::function<void(GameObject* parent, GameObject* child, GameObject* holder)> arrange;
  };
  const std::vector<Case> cases = {
      {"the child was destroyed itself, after its parent",
       [](GameObject* parent, GameObject* child, GameObject* holder) {
         Object::Destroy(child);
         // The pointers are captured by value because arrange has returned by the time the hook
         // runs; references to its parameters would dangle.
         parent->AddComponent<OnTeardown>()->onDestroy = [=](OnTeardown&) {
           child->transform()->SetParent(holder->transform());
         };
       }},
      {"the child was destroyed by its parent's OnDestroy, then moved",
       [](GameObject* parent, GameObject* child, GameObject* holder) {
         parent->AddComponent<OnTeardown>()->onDestroy = [=](OnTeardown&) {
           // Destroying Child before the move is what dooms it. Without this line it would be a
           // child taken out of a dying subtree and would live on, as in the test above.
           Object::Destroy(child);
           child->transform()->SetParent(holder->transform());
         };
       }},
      {"the child moves itself from its own OnDestroy",
       [](GameObject*, GameObject* child, GameObject* holder) {
         // Child is not marked here; it goes because its parent does. By its own OnDestroy it is
         // too late to escape, unlike a child moved by its parent's hook.
         child->AddComponent<OnTeardown>()->onDestroy = [=](OnTeardown& self) {
           self.transform()->SetParent(holder->transform());
         };
       }},
      {"the dying object moves itself",
       [](GameObject* parent, GameObject*, GameObject* holder) {
         // Parent arrives under Holder with Child still beneath it, and both have to go from
         // there.
         parent->AddComponent<OnTeardown>()->onDestroy = [=](OnTeardown& self) {
           self.transform()->SetParent(holder->transform());
         };
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* holder = GameObject::Create("Holder");
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child", parent->transform());
    Ref<GameObject> parentRef(parent), childRef(child);
    Object::Destroy(parent);
    c.arrange(parent, child, holder);
    loop.Frame();
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(holder->transform()->childCount(), 0);
    // The walk must still reach Holder and find nothing else, which would fail if a freed object
    // had stayed linked anywhere in the scene.
    EXPECT_EQ(WalkNames(), (std::vector<std::string>{"Holder"}));
    Object::Destroy(holder);
    loop.Frame();
    EXPECT_EQ(ObjectRegistry::LiveCount(), baseline);
  }
}

TEST_F(DestructionTest, NothingIsMadeOrPutUnderADyingObject) {
  const Template& spark = Templates::Register("DestructionTest/Spark", [] {
    GameObject* go = GameObject::Create("Spark");
    go->AddComponent<Probe>("spark");
    return go;
  });
  GameObject* bystander = GameObject::Create("Bystander");
  GameObject* enemy = GameObject::Create("Enemy");
  enemy->transform()->SetPosition({4, 3});
  GameObject* hand = GameObject::Create("Hand", enemy->transform());
  Ref<GameObject> made, spawned;
  // Tries three ways of getting something under the dying Hand: creating, instantiating a template
  // and moving a live object. Capturing by reference hands the results back to the test; the hook
  // runs inside the loop.Frame below, while these locals are still in scope.
  hand->AddComponent<OnTeardown>()->onDestroy = [&](OnTeardown& self) {
    GameObject* fx = GameObject::Create("Blood", self.transform());
    fx->AddComponent<Probe>("blood");
    made = fx;
    spawned = GameObject::Instantiate(spark, self.transform());
    bystander->transform()->SetParent(self.transform());
  };
  Ref<GameObject> enemyRef(enemy);

  Object::Destroy(enemy);
  loop.Frame();
  EXPECT_FALSE(enemyRef);
  ASSERT_TRUE(made) << "made at the root instead of under the dying object";
  EXPECT_EQ(made->transform()->parent(), nullptr);
  EXPECT_EQ(made->scene(), SceneManager::GetActiveScene());
  // Hand has no offset of its own, so its world position is Enemy's {4, 3}. The new object takes
  // that over although it has no parent.
  EXPECT_EQ(made->transform()->position(), (Vec2{4, 3})) << "where its parent was";
  EXPECT_TRUE(made->activeInHierarchy());
  ASSERT_TRUE(spawned);
  EXPECT_EQ(spawned->transform()->parent(), nullptr);
  // Making an object falls back to the root, whereas moving an existing one changes nothing:
  // Bystander stays at the root, where it was before.
  EXPECT_EQ(bystander->transform()->parent(), nullptr) << "parenting under a dying object is refused";
  EXPECT_TRUE(Log::CapturedContains("'Blood' made at the root: its parent 'Hand' is being destroyed"));
  EXPECT_TRUE(Log::CapturedContains("'Bystander' not moved under 'Hand': that object is being destroyed"));
  // Being redirected to the root must not wake the object a second time.
  EXPECT_EQ(std::count(ProbeLog().begin(), ProbeLog().end(), "blood:Awake"), 1);
  const auto names = WalkNames();
  EXPECT_TRUE(Contains(names, "Blood") && Contains(names, "Spark") && Contains(names, "Bystander"));

  // What was made during the destruction is now an ordinary root object, so the test has to
  // destroy it to get back to the baseline.
  Object::Destroy(made.Get());
  Object::Destroy(spawned.Get());
  Object::Destroy(bystander);
  loop.Frame();
  EXPECT_EQ(ObjectRegistry::LiveCount(), baseline) << "nothing leaked";
}

TEST_F(DestructionTest, ASceneSwitchTakesWhatItsCallbacksTookOutOrMade) {
  SceneManager::Register("Next", [] { GameObject::Create("NextRoot"); });
  GameObject* enemy = GameObject::Create("Enemy");
  GameObject* blood = GameObject::Create("Blood", enemy->transform());
  Ref<GameObject> bloodRef(blood), madeRef;
  // In an ordinary destruction both objects would live on, as the tests above show. Here Enemy
  // dies because its scene is being left, so what is moved to the root or made meanwhile still
  // belongs to the outgoing scene.
  enemy->AddComponent<OnTeardown>()->onDestroy = [&](OnTeardown& self) {
    self.transform()->GetChild(0)->SetParent(nullptr);
    madeRef = GameObject::Create("Spark");
  };
  // The switch happens within this call, with no frame in between: the hook has run and the old
  // objects are gone when it returns.
  SceneManager::LoadSceneNow("Next");
  EXPECT_FALSE(bloodRef) << "a child taken out during a scene switch still goes with its scene";
  EXPECT_FALSE(madeRef);
  // NextRoot alone also shows that Blood and Spark were not carried over into the new scene.
  EXPECT_EQ(WalkNames(), (std::vector<std::string>{"NextRoot"}));
}
}  // namespace
