#pragma once
// Internal to the physics room: the Box2D world and everything that ties it to scene objects.
// Components call in here; nothing outside platform/physics includes this header.
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/Affine2D.h"
#include "platform/core/ObjectId.h"
#include "platform/core/Ref.h"
#include "platform/physics/Box2DBridge.h"
#include "platform/physics/ColliderShape.h"
#include "platform/physics/ContactPoint2D.h"

class Collider2D;
class GameObject;
class HingeJoint2D;
class Rigidbody2D;
class Transform;
struct ColliderFixtures;
struct PhysicsBody;
struct PhysicsJoint;

class PhysicsWorld final : public b2ContactListener, public b2ContactFilter, public b2DestructionListener {
 public:
  // Null while the simulation is not running.
  static PhysicsWorld* Get();
  static void Start();
  static void Stop();

  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  b2World& world() { return world_; }
  void SetGravity(Vec2 g);

  // Bodies of Rigidbody2D components.
  // adoptAttachedBelow: colliders below already simulated on another body move to this one.
  void AddRigidbody(Rigidbody2D* rb, bool adoptAttachedBelow = true);
  void RemoveRigidbody(Rigidbody2D* rb);
  void ApplyBodySettings(PhysicsBody* pb);
  void SetBodyEnabled(Rigidbody2D* rb, bool enabled);
  // Places the body and its object at a world pose now.
  void TeleportBody(PhysicsBody* pb, Vec2 position, float degrees);

  // Colliders.
  void AttachCollider(Collider2D* c);
  void DetachCollider(Collider2D* c);
  // The collider is going away for good: exits go to what it touched, its ignores are dropped.
  void ForgetCollider(Collider2D* c, bool deliverExits);
  // Bodies, colliders and joints that were enabled before the world started.
  void AdoptScene();
  // Geometry only (size, offset, outline), or also the trigger flag or material.
  void ColliderChanged(Collider2D* c, bool geometryOnly);
  void RefilterAll();
  void RefilterPair(const Collider2D* a, const Collider2D* b, bool ignored);

  // Joints are made at the next step, once both bodies exist.
  void RequestJoint(HingeJoint2D* j);
  void DropJoint(HingeJoint2D* j);
  void UpdateJointLimits(HingeJoint2D* j);

  bool IsTouching(const Collider2D* a, const Collider2D* b) const;

  void Step(float dt);

  // Box2D callbacks.
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
  void SayGoodbye(b2Joint* joint) override;
  void SayGoodbye(b2Fixture*) override {}

 private:
  struct ContactPair {
    Collider2D* a = nullptr;  // lower serial
    Collider2D* b = nullptr;
    std::vector<b2Contact*> contacts;  // touching now
    bool began = false;     // touched during this step
    bool reported = false;  // both sides were told it entered
    bool trigger = false;
    std::vector<ContactPoint2D> beginPoints;  // seen from a
    Vec2 beginRelativeVelocity;               // b's velocity minus a's
  };
  enum class Phase { Enter, Stay, Exit };
  // The layers of a set of colliders; one outside 0..31 meets every layer (as LayersMeet has it).
  struct LayerSet {
    uint32_t bits = 0;
    bool outside = false;
    void Add(int layer) {
      if (layer < 0 || layer > 31) {
        outside = true;
      } else {
        bits |= 1u << layer;
      }
    }
    bool Meets(int layer) const;
  };
  struct PendingEvent {
    Ref<Collider2D> a, b;
    Phase phase = Phase::Enter;
    bool trigger = false;
    std::vector<ContactPoint2D> points;  // seen from a
    Vec2 relativeVelocity;               // seen from a
    uint64_t key = 0;
    // Either side had a component to hear it when the events were gathered; the points are
    // only worked out then for contacts somebody hears.
    bool heard = false;
    bool pointsTaken = false;
  };

  PhysicsBody* NewBody(GameObject* owner, Rigidbody2D* rb, b2BodyType type);
  void DeleteBody(PhysicsBody* pb);
  // Removed bodies and colliders leave holes in their lists; the step closes them, in order.
  void CloseListHoles();
  void MarkTeleported(PhysicsBody* pb);
  // Sets the body's pose; a dynamic body wakes, another is marked as moved by code.
  void PutBody(PhysicsBody* pb, Vec2 position, float degrees);
  void AddPair(uint64_t key, ContactPair& pair);
  std::map<uint64_t, ContactPair>::iterator ErasePair(std::map<uint64_t, ContactPair>::iterator it);
  PhysicsBody* FindRigidbodyFor(const Collider2D* c) const;
  PhysicsBody* OwnStaticFor(Collider2D* c);
  void AttachTo(Collider2D* c, PhysicsBody* target);
  void ReleaseFromBody(Collider2D* c, bool bodyGoesToo = false);
  void DestroyFixtures(Collider2D* c);
  // The collider's own-space shapes, kept until they change.
  static const std::vector<ColliderShape>& ShapesOf(const Collider2D* c);
  void BuildFixtures(Collider2D* c, const Affine2D& relative);
  // Same pieces, new geometry: the fixtures keep their contacts. False when the pieces differ.
  bool ReshapeInPlace(Collider2D* c, const Affine2D& relative);
  Affine2D RelativeMatrix(const Collider2D* c, const PhysicsBody& pb) const;
  void BodyShapesChanged(PhysicsBody* pb);
  void ApplyMass(PhysicsBody* pb);
  void RefreshReshapedBody(PhysicsBody* pb);
  b2Body* GroundBody();
  bool TryBuildJoint(HingeJoint2D* j);
  void ForgetJoint(PhysicsJoint* pj);  // deletes it

  // A body's ancestors during one sync: their local matrices (nearest first), the parent's
  // world rotation and mirror. Valid while no transform moves.
  struct ParentChain {
    bool known = false;
    const Transform* parent = nullptr;
    bool plain = true;
    std::vector<Affine2D> locals;
    std::vector<const Transform*> nodes;  // scratch: the ancestors, nearest first
    float rotation = 0;
    bool mirrored = false;
    // Every ancestor turns and scales evenly (|x| = y > 0, mirrored by x only): the chain is a
    // turn by `rotation`, a scale by `scale` and the mirror, so a child's matrix needs no trig.
    bool even = true;
    float scale = 1;
  };
  void LearnChain(const Transform* parent);
  // The newest pose stamp of a transform and its ancestors during one sync, the last one's
  // and its parent's kept so a child or a sibling of the last body's object takes one step.
  struct StampMemo {
    const Transform* node = nullptr;
    uint64_t newest = 0;
    const Transform* parent = nullptr;
    uint64_t parentNewest = 0;
  };
  // (`plain`: whether `t` is a plain transform, as the caller knows.)
  uint64_t NewestPoseStamp(const Transform* t, bool plain);
  void SyncBodiesFromTransforms(float dt);
  void WakeSleepersNearMovedBodies();
  void SyncColliders();
  void BuildPendingJoints();
  void SyncTransformsFromBodies();
  // Sets the body's object to the body's pose and remembers it as synced.
  void WriteBack(PhysicsBody* pb);
  // Puts back the dynamic bodies below an object the write-back moved (see its comment).
  void KeepBodiesBelow(const Transform* parent);
  void DispatchContacts();
  void Deliver(PendingEvent& e, uint64_t callbacksWhenGathered);
  // Whether a body of any of the pair's touching contacts is awake.
  static bool AnyAwake(const ContactPair& pair);
  // Whether the collider's object or its body's object has a component that hears contacts.
  static bool AnyoneHears(const Collider2D* c);
  void DeliverSide(Collider2D* self, Collider2D* other, Phase phase, bool trigger,
                   const std::vector<ContactPoint2D>& points, Vec2 relativeVelocity);
  void CaptureBegin(ContactPair& pair, b2Contact* contact);
  void CurrentPoints(const ContactPair& pair, std::vector<ContactPoint2D>& out) const;
  Vec2 CurrentRelativeVelocity(const ContactPair& pair) const;

  b2World world_;
  b2Body* ground_ = nullptr;
  std::vector<std::unique_ptr<PhysicsBody>> bodies_;  // in creation order; null where one was deleted
  size_t bodyHoles_ = 0;
  std::unordered_map<const GameObject*, PhysicsBody*> rigidbodyByObject_;
  uint64_t bodiesVersion_ = 1;  // raised when a Rigidbody2D joins or leaves
  struct Attached {
    Collider2D* collider;  // null where one left
    ColliderFixtures* fixtures;
    // The step whose body sync found nothing to do for it: kept here, in the list the
    // collider sync walks, so it passes those by without reading their records.
    uint64_t checkedStep = 0;
  };
  std::vector<Attached> colliders_;  // in attach order
  size_t colliderHoles_ = 0;
  std::vector<HingeJoint2D*> pendingJoints_;
  std::vector<std::unique_ptr<PhysicsJoint>> joints_;
  std::map<uint64_t, ContactPair> pairs_;
  std::vector<PhysicsBody*> moved_;
  std::vector<PhysicsBody*> reshaped_;
  std::vector<PhysicsBody*> teleported_;  // non-dynamic bodies code moved before this step
  uint64_t teleportRound_ = 1;
  LayerSet movedLayers_;                  // theirs, and maybe a few more
  std::vector<PhysicsBody*> stepped_;     // bodies the step may move, in list order
  std::vector<PhysicsBody*> sleepers_;    // dynamic bodies asleep when the step began
  uint64_t stepNumber_ = 0;
  ParentChain chain_;
  StampMemo stamps_;
  // Scratch kept between steps so delivering contacts allocates nothing once warm.
  std::vector<PendingEvent> events_;
  std::vector<ObjectId> receivers_;
  std::vector<ContactPoint2D> contactScratch_;
  uint64_t callbacks_ = 0;  // contact callbacks made so far (only they change who listens)
};
