// Private to engine/physics: the world's bookkeeping behind the public components.
// Bullet types are only named here (forward declarations), never included; the .cpp
// files that use them include Bullet themselves.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/physics/CollisionMesh.h"
#include "engine/physics/PhysicsTypes.h"

class btCollisionObject;
class btRigidBody;
class btCollisionShape;
class btCompoundShape;
class btTypedConstraint;
class btTriangleIndexVertexArray;
class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btDbvtBroadphase;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;
class btVector3;
class btQuaternion;
class btTransform;
struct btOverlapFilterCallback;

namespace eng {
class Collider;
class Rigidbody;
class Joint;
class Transform;
class GameObject;

namespace physics_detail {

// A ray does not report a surface closer to its origin than this (metres): the origin is
// taken to lie on it. Covers the rounding of "move the bullet to the hit point".
inline constexpr float kOriginSkin = 5e-4f;
// Velocity and position passes of the constraint solver per step.
inline constexpr int kSolverIterations = 6;

enum class ShapeKind : uint8_t { None, Box, Sphere, Capsule, Hull, Mesh };

struct HullPlane {
  Vec3 Normal{0.f};
  float Offset = 0.f;  // inside: dot(Normal, p) <= Offset
};

// The built shape of one collider, in its own frame (centre at the origin) at the scale
// of its object.
struct ShapeData {
  ShapeData();
  ~ShapeData();

  ShapeKind Kind = ShapeKind::None;
  Vec3 HalfExtents{0.f};  // box
  float Radius = 0.f;      // sphere, capsule
  float HalfHeight = 0.f;  // capsule: half the length of its core segment
  int Axis = 1;            // capsule
  Vec3 Scale{1.f};         // the object scale this was built for
  Vec3 Center{0.f};        // the collider's centre offset at that scale
  float Volume = 0.f;
  float BaseVolume = 0.f;             // hull, unscaled
  std::vector<HullPlane> BasePlanes;  // hull, unscaled
  std::vector<HullPlane> Planes;      // hull, at Scale
  std::vector<float> MeshVertices;    // mesh, at Scale
  std::vector<int> MeshIndices;
  std::unique_ptr<btTriangleIndexVertexArray> MeshInterface;
  std::unique_ptr<btCollisionShape> Shape;
};

// --- Shape building (PhysicsShapes.cpp) -------------------------------------------
void BuildBox(ShapeData& out, const Vec3& halfExtents);
void BuildSphere(ShapeData& out, float radius);
void BuildCapsule(ShapeData& out, float radius, float halfHeight, int axis);
// False (with a reason) when the points span no volume.
bool BuildHull(ShapeData& out, const std::vector<Vec3>& points, const Vec3& scale, std::string& error);
void ScaleHull(ShapeData& shape, const Vec3& scale);
bool BuildMesh(ShapeData& out, const CollisionMesh& mesh, const Vec3& scale, std::string& error);

// --- Exact queries in a shape's own frame -------------------------------------------
// First entry of the ray o + t·d (d unit) with kOriginSkin < t <= maxT; a ray whose
// origin is inside or on the shape meets nothing. Not for meshes.
bool RayShape(const ShapeData& s, const Vec3& o, const Vec3& d, float maxT, float& t, Vec3& normal);
// 1: the sphere touches the shape, 0: it does not, -1: no exact test for this kind.
int SphereTouchesShape(const ShapeData& s, const Vec3& c, float r);

// --- Conversions (PhysicsShapes.cpp) -------------------------------------------------
btVector3 ToBt(const Vec3& v);
btQuaternion ToBt(const Quat& q);
btTransform ToBt(const Vec3& p, const Quat& q);
Vec3 FromBt(const btVector3& v);
Quat FromBt(const btQuaternion& q);

struct JointData;

enum class BodyKind : uint8_t { Static, Trigger, Rigid };

// One Bullet collision object and the colliders it stands for.
struct Body {
  Body();
  ~Body();
  btRigidBody* Rigid() const;
  // Where collider i of the body is in the world.
  btTransform ColliderWorld(size_t i) const;
  // The collider behind a contact or hit on this object's part/child index.
  Collider* ColliderForPart(int partId, int index) const;

  BodyKind Kind = BodyKind::Static;
  std::unique_ptr<btCollisionObject> Object;  // a btRigidBody when Rigid
  std::unique_ptr<btCompoundShape> Compound;  // Rigid only
  Rigidbody* Owner = nullptr;                 // Rigid: its component; Trigger: the attached body
  std::vector<Collider*> Colliders;           // compound children in order, or the one collider
  std::vector<uint32_t> ChildVersions;        // transform versions of Colliders, when last taken
  Transform* Followed = nullptr;              // the transform that places the object
  uint32_t Version = 0;                       // Followed's version when last taken
  int Layer = 0;
  int Slot = -1;  // index in WorldData::Bodies
  int Depth = 0;  // hierarchy depth of Followed (parents write first)
  bool Analytic = true;
  bool Direct = false;  // Rigid with one collider at its centre of mass: that shape, no compound
  bool HasPose = false;
  Vec3 PrevPos{0.f}, CurrPos{0.f};
  Quat PrevRot{1.f, 0.f, 0.f, 0.f}, CurrRot{1.f, 0.f, 0.f, 0.f};
  Vec3 PreStepVelocity{0.f};
  std::vector<JointData*> Joints;
  std::vector<Transform*> Watched;  // transforms whose moves this body must follow
  GameObject* LayerSource = nullptr;
  // Moved since Bullet last placed it. A pending body is placed when something can see it:
  // a cast whose mask holds one of its layers, a read of its pose, or a step it takes part in.
  bool Pending = false;
  uint32_t QueryLayers = 0;  // pending: the layers of its colliders
  // Kinematic: Bullet derives its step velocity from the pose it was left at by the step
  // before. That pose is a true start only for the step numbered FromStep.
  int64_t FromStep = 0;
  bool VelocityRead = false;  // kinematic: its step velocity was asked for, so it takes part in every step
  // What AddObject counted it as (a body seen by the step) and on which layer.
  enum class Seen : uint8_t { None, Dynamic, Trigger } CountedAs = Seen::None;
  int CountedLayer = 0;
};

// The bodies following one watched transform; the transform carries the entry's slot.
struct WatchEntry {
  Transform* Watched = nullptr;  // null: a free slot
  std::vector<Body*> Bodies;
};

// A built constraint.
struct JointData {
  JointData();
  ~JointData();
  btRigidBody* RigidA() const;
  btRigidBody* RigidB() const;  // null: the world
  // Places one world frame in both bodies' own frames.
  void SetFrames(const Vec3& worldAnchor, const Quat& worldRotation);
  btTransform FrameA() const;
  btTransform FrameB() const;

  Joint* Owner = nullptr;
  btDiscreteDynamicsWorld* World = nullptr;  // set once the constraint is built for it
  bool InWorld = false;  // in World's list: only while one of its bodies is dynamic
  Body* A = nullptr;
  Body* B = nullptr;
  Vec3 FramePosA{0.f}, FramePosB{0.f};
  Quat FrameRotA{1.f, 0.f, 0.f, 0.f}, FrameRotB{1.f, 0.f, 0.f, 0.f};
  std::unique_ptr<btTypedConstraint> Constraint;
};

// Which two colliders: slot and generation of each, lower first. With the generation, a
// collider made in a destroyed one's slot is a new partner, never the old pair.
struct PairKey {
  uint64_t First = 0, Second = 0;
  auto operator<=>(const PairKey&) const = default;
};

// A pair of colliders in contact (or overlapping, when one is a trigger).
struct PairRecord {
  PairKey Key;
  Handle<Collider> A, B;
  bool Trigger = false;
  bool Announced = false;  // its enter call has gone out, so it owes an exit
  uint32_t ContactStart = 0, ContactCount = 0;
  Vec3 VelocityA{0.f}, VelocityB{0.f};
};

struct WorldData {
  WorldData();
  ~WorldData();

  // --- Registration (PhysicsWorld.cpp) ---
  void AddCollider(Collider& c);
  void RemoveCollider(Collider& c);
  void RebuildCollider(Collider& c);
  void AddRigidbody(Rigidbody& rb);
  void RemoveRigidbody(Rigidbody& rb);
  void RefreshRigidbody(Rigidbody& rb);  // kinematic switch, mass, centre of mass
  void AddJoint(Joint& j);
  void RemoveJoint(Joint& j);
  void BuildWaitingJoints();
  void ListActingJoints();  // joints with a dynamic side are in Bullet's list, the rest wait

  // --- Keeping Bullet in step with the transforms (PhysicsRegistry.cpp) ---
  // Bodies are placed lazily: a moved transform makes its bodies pending, and each reader
  // places the pending bodies it can see first, so every reader sees every body where its
  // transform is.
  void TakeMoves();  // the bodies of the transforms queued as changed become pending
  void SyncForQuery(uint32_t mask, bool triggers);
  void SyncNow(Body& b);  // before its pose is read
  void SyncForStep(uint32_t seenLayers);
  void MarkPending(Body& b);
  void Place(Body& b);  // a pending body, now
  void SyncLayers();   // objects moved to another layer re-enter the broadphase
  void SyncBody(Body& b, std::vector<Collider*>& rescale);
  // The layers whose bodies a step can meet: some dynamic body or trigger is on a layer
  // that interacts with them.
  uint32_t LayersSeenByStep() const;
  // Whether the step can observe where the body is (a kinematic one that it cannot sits
  // the step out: no kinematic state saved, no bounds refreshed).
  bool StepSees(const Body& b, uint32_t seenLayers) const;
  void Watch(Body& b, Transform* t);
  void Unwatch(Body& b, Transform* t);
  // This world's entry for t, or null (not watched, or a slot left by another world).
  WatchEntry* EntryOf(const Transform* t);
  void UnwatchAll(Body& b);
  void RebuildCompound(Body& b);
  void PlaceRigid(Body& b, bool teleport);
  void TakeVersions(Body& b);

  // --- Casts (PhysicsQueries.cpp); direction is unit length ---
  bool Raycast(const Vec3& origin, const Vec3& dir, float maxDistance, uint32_t mask, bool triggers, RaycastHit* best,
               std::span<RaycastHit> all, QueryCount& count);
  bool SphereCast(const Vec3& origin, float radius, const Vec3& dir, float maxDistance, uint32_t mask, bool triggers,
                  RaycastHit& out);
  QueryCount OverlapSphere(const Vec3& centre, float radius, std::span<Collider*> out, uint32_t mask, bool triggers);
  static const ShapeData& ShapeOf(const Collider& c);

  // --- Step and callbacks ---
  void Step(float dt);
  void Interpolate(float alpha);
  void GatherPairs();    // PhysicsEvents.cpp
  void DeliverEvents();  // PhysicsEvents.cpp
  // A collider leaving the world (disabled, deactivated, destroyed): its pairs end now,
  // with one exit call each while both sides are still there to hear it.
  void EndPairs(Collider& c);
  // A collider freed without leaving first: its pairs are dropped without calls.
  void ForgetPairs(const Collider& c);
  bool Interact(const Body& a, const Body& b) const;

  Body& NewBody(BodyKind kind);
  void FreeBody(Body& b);
  void AddObject(Body& b);
  void RemoveObject(Body& b);
  Rigidbody* FindAttachedRigidbody(const Collider& c) const;
  bool EnsureShape(Collider& c);

  std::unique_ptr<btDefaultCollisionConfiguration> Config;
  std::unique_ptr<btCollisionDispatcher> Dispatcher;
  std::unique_ptr<btDbvtBroadphase> Broadphase;
  std::unique_ptr<btSequentialImpulseConstraintSolver> Solver;
  std::unique_ptr<btDiscreteDynamicsWorld> World;
  std::unique_ptr<btOverlapFilterCallback> Filter;
  std::unique_ptr<btCollisionShape> EmptyShape;

  std::vector<std::unique_ptr<Body>> Bodies;
  std::vector<Body*> WriteOrder;  // dynamic bodies, parents first
  bool WriteOrderDirty = true;
  std::vector<Joint*> Joints;  // enabled joints, built or waiting
  uint32_t Ignore[32] = {};    // bit b of row a: layers a and b do not interact
  bool FilterDirty = false;
  int StaticAdds = 0;  // since the broadphase trees were last rebuilt
  void OptimizeAfterLoads();
  uint64_t SeenStamp = ~0ull;
  int64_t Steps = 0;
  QueryStats Queries;
  int ColliderTotal = 0;
  bool Stepping = false;

  std::vector<WatchEntry> WatchTable;
  std::vector<int> FreeWatchSlots;
  std::vector<Transform*> Changed;
  std::vector<Body*> Pending;
  uint32_t PendingSolidLayers = 0, PendingTriggerLayers = 0;  // over Pending's QueryLayers
  uint64_t PendingLayerStamp = 0;  // GameObject::LayerStamp() when QueryLayers were taken
  int DynamicOn[32] = {};  // dynamic bodies in the world per layer
  int TriggersOn[32] = {};
  std::vector<Collider*> Rescale;

  std::vector<PairRecord> Pairs, NewPairs;
  std::vector<ContactPoint> ContactBuffer;
  std::vector<ContactPoint> SideContacts;
};

}  // namespace physics_detail
}  // namespace eng
