// The world's life, its step and the engine hooks. Registration and syncing are in
// PhysicsRegistry.cpp, casts in PhysicsQueries.cpp, callbacks in PhysicsEvents.cpp.
#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/Rigidbody.h"

namespace eng {
namespace physics_detail {

Body::Body() = default;
Body::~Body() = default;

btRigidBody* Body::Rigid() const { return Kind == BodyKind::Rigid ? static_cast<btRigidBody*>(Object.get()) : nullptr; }

btTransform Body::ColliderWorld(size_t i) const {
  const btTransform& wt = Object->getWorldTransform();
  if (Kind != BodyKind::Rigid || Direct) return wt;
  return wt * Compound->getChildTransform(static_cast<int>(i));
}

Collider* Body::ColliderForPart(int partId, int index) const {
  if (Colliders.empty()) return nullptr;
  if (Kind == BodyKind::Rigid && partId == -1 && index >= 0 && index < static_cast<int>(Colliders.size()))
    return Colliders[static_cast<size_t>(index)];
  return Colliders[0];
}

namespace {

// Decides which pairs the broadphase keeps: the layer matrix, and only pairs that can
// matter (something dynamic, or a trigger with a body on one side).
struct PairFilter final : btOverlapFilterCallback {
  const WorldData* world = nullptr;
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    const auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
    const auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
    const auto* a = static_cast<const Body*>(o0->getUserPointer());
    const auto* b = static_cast<const Body*>(o1->getUserPointer());
    if (!a || !b) return true;
    return world->Interact(*a, *b);
  }
};

struct RefilterPairs final : btOverlapCallback {
  const WorldData* world = nullptr;
  bool processOverlap(btBroadphasePair& pair) override {
    const auto* a = static_cast<const Body*>(static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject)->getUserPointer());
    const auto* b = static_cast<const Body*>(static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject)->getUserPointer());
    return a && b && !world->Interact(*a, *b);  // true removes the pair
  }
};

bool IsDynamic(const Body& b) { return b.Kind == BodyKind::Rigid && b.Owner && !b.Owner->IsKinematic(); }

}  // namespace

WorldData::WorldData() {
  Config = std::make_unique<btDefaultCollisionConfiguration>();
  Dispatcher = std::make_unique<btCollisionDispatcher>(Config.get());
  Broadphase = std::make_unique<btDbvtBroadphase>();
  Solver = std::make_unique<btSequentialImpulseConstraintSolver>();
  World = std::make_unique<btDiscreteDynamicsWorld>(Dispatcher.get(), Broadphase.get(), Solver.get(), Config.get());
  World->setGravity(btVector3(0.f, -9.81f, 0.f));
  World->setForceUpdateAllAabbs(false);
  // Six solver passes rather than Bullet's ten: joints and stacks a game shows stay firm,
  // and the solver is over half of a step full of ragdolls.
  World->getSolverInfo().m_numIterations = kSolverIterations;
  auto filter = std::make_unique<PairFilter>();
  filter->world = this;
  World->getPairCache()->setOverlapFilterCallback(filter.get());
  Filter = std::move(filter);
  EmptyShape = std::make_unique<btEmptyShape>();
}

WorldData::~WorldData() {
  // Components normally leave before the world; whatever is left is taken out so Bullet
  // never sees a freed object.
  for (Joint* j : std::vector<Joint*>(Joints)) RemoveJoint(*j);
  while (!Bodies.empty()) {
    Body& b = *Bodies.back();
    for (Collider* c : b.Colliders) {
      c->_body = nullptr;
      c->_child = -1;
    }
    if (b.Owner && b.Kind == BodyKind::Rigid) b.Owner->_body = nullptr;
    RemoveObject(b);
    Bodies.pop_back();
  }
  World.reset();
}

bool WorldData::Interact(const Body& a, const Body& b) const {
  if (a.Owner && a.Owner == b.Owner) return false;  // parts of one body
  if (a.Owner && b.Owner && a.Owner->_collisionGroup != 0 && a.Owner->_collisionGroup == b.Owner->_collisionGroup) return false;
  if (Ignore[a.Layer] & (1u << b.Layer)) return false;
  if (a.Kind == BodyKind::Trigger || b.Kind == BodyKind::Trigger) return a.Owner || b.Owner;
  return IsDynamic(a) || IsDynamic(b);
}

void WorldData::AddObject(Body& b) {
  if (b.Object->getBroadphaseHandle()) return;
  b.CountedAs = IsDynamic(b) ? Body::Seen::Dynamic : b.Kind == BodyKind::Trigger ? Body::Seen::Trigger : Body::Seen::None;
  b.CountedLayer = b.Layer;
  if (b.CountedAs == Body::Seen::Dynamic) ++DynamicOn[b.Layer];
  if (b.CountedAs == Body::Seen::Trigger) ++TriggersOn[b.Layer];
  if (btRigidBody* rb = b.Rigid()) {
    World->addRigidBody(rb, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    b.Owner->ApplyGravity();
  } else {
    World->addCollisionObject(b.Object.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    ++StaticAdds;
    // Static shapes never need their bounds refreshed by the step; moves do it themselves.
    b.Object->setActivationState(ISLAND_SLEEPING);
  }
}

// A level load adds its static geometry one object at a time, which leaves the broadphase
// tree lopsided; it is rebuilt whole once the burst is over.
void WorldData::OptimizeAfterLoads() {
  if (StaticAdds < 64) return;
  Broadphase->optimize();
  StaticAdds = 0;
}

void WorldData::RemoveObject(Body& b) {
  if (!b.Object || !b.Object->getBroadphaseHandle()) return;
  if (b.CountedAs == Body::Seen::Dynamic) --DynamicOn[b.CountedLayer];
  if (b.CountedAs == Body::Seen::Trigger) --TriggersOn[b.CountedLayer];
  b.CountedAs = Body::Seen::None;
  if (btRigidBody* rb = b.Rigid()) World->removeRigidBody(rb);
  else World->removeCollisionObject(b.Object.get());
}

Body& WorldData::NewBody(BodyKind kind) {
  auto b = std::make_unique<Body>();
  b->Kind = kind;
  b->Slot = static_cast<int>(Bodies.size());
  Bodies.push_back(std::move(b));
  if (kind == BodyKind::Rigid) WriteOrderDirty = true;
  return *Bodies.back();
}

void WorldData::FreeBody(Body& b) {
  UnwatchAll(b);
  if (b.Pending) Pending.erase(std::find(Pending.begin(), Pending.end(), &b));
  const size_t slot = static_cast<size_t>(b.Slot);
  if (b.Kind == BodyKind::Rigid) WriteOrderDirty = true;
  if (slot + 1 != Bodies.size()) {
    std::swap(Bodies[slot], Bodies.back());
    Bodies[slot]->Slot = static_cast<int>(slot);
  }
  Bodies.pop_back();
}

namespace {
int DepthOf(const Transform* t) {
  int d = 0;
  for (const Transform* p = t->GetParent(); p; p = p->GetParent()) ++d;
  return d;
}
}  // namespace

uint32_t WorldData::LayersSeenByStep() const {
  uint32_t observers = 0;
  for (int l = 0; l < 32; ++l)
    if (DynamicOn[l] > 0 || TriggersOn[l] > 0) observers |= 1u << l;
  if (!observers) return 0;
  uint32_t seen = 0;
  for (int l = 0; l < 32; ++l)
    if (observers & ~Ignore[l]) seen |= 1u << l;
  return seen;
}

bool WorldData::StepSees(const Body& b, uint32_t seenLayers) const {
  // Only pairs with a dynamic body or a trigger on either side exist (see Interact), and
  // the layer matrix rules out the rest of those.
  if (b.Kind == BodyKind::Trigger || (seenLayers & (1u << b.Layer))) return true;
  if (b.Kind != BodyKind::Rigid) return false;
  const Rigidbody& rb = *b.Owner;
  if (!rb._isKinematic || rb._hasMovePosition || rb._hasMoveRotation || b.VelocityRead) return true;
  for (const JointData* d : b.Joints) {
    const Body* other = d->A == &b ? d->B : d->A;
    if (other && IsDynamic(*other)) return true;
  }
  return false;
}

void WorldData::ListActingJoints() {
  // A joint between two bodies the solver cannot move does nothing, yet Bullet sorts and
  // walks its whole list every step (a standing soldier's ragdoll holds ten).
  for (Joint* j : Joints) {
    JointData* d = j->_data.get();
    if (!d || !d->Constraint || !d->World) continue;
    const bool acts = IsDynamic(*d->A) || (d->B && IsDynamic(*d->B));
    if (acts == d->InWorld) continue;
    if (acts) World->addConstraint(d->Constraint.get(), !j->_enableCollision);
    else World->removeConstraint(d->Constraint.get());
    d->InWorld = acts;
  }
}

void WorldData::Step(float dt) {
  if (!(dt > 0.f)) return;
  Stepping = true;
  TakeMoves();
  SyncLayers();
  BuildWaitingJoints();
  if (FilterDirty) {
    RefilterPairs refilter;
    refilter.world = this;
    World->getPairCache()->processAllOverlappingPairs(&refilter, Dispatcher.get());
    FilterDirty = false;
  }
  const uint32_t seenLayers = LayersSeenByStep();
  SyncForStep(seenLayers);
  ListActingJoints();

  // Parents write their pose before their children, so a nested body lands where the
  // simulation put it.
  bool reorder = WriteOrderDirty;
  for (auto& bp : Bodies) {
    Body& b = *bp;
    if (b.Kind != BodyKind::Rigid) continue;
    const int depth = DepthOf(b.Followed);
    if (depth != b.Depth) {
      b.Depth = depth;
      reorder = true;
    }
  }
  if (reorder) {
    WriteOrder.clear();
    for (auto& bp : Bodies)
      if (bp->Kind == BodyKind::Rigid) WriteOrder.push_back(bp.get());
    std::stable_sort(WriteOrder.begin(), WriteOrder.end(), [](const Body* a, const Body* b) { return a->Depth < b->Depth; });
    WriteOrderDirty = false;
  }

  for (Body* b : WriteOrder) {
    Rigidbody& rb = *b->Owner;
    btRigidBody* body = b->Rigid();
    if (rb._dampingDt != dt) rb.ApplyDamping(dt);
    if (rb._isKinematic) {
      // Out of sight, a kinematic body sleeps: Bullet neither derives its velocity nor
      // refreshes its bounds. Back in sight, a pose older than the last step is no motion.
      if (StepSees(*b, seenLayers)) {
        if (body->getActivationState() != DISABLE_DEACTIVATION) body->forceActivationState(DISABLE_DEACTIVATION);
        if (b->FromStep != Steps) body->setInterpolationWorldTransform(body->getWorldTransform());
        b->FromStep = Steps + 1;
      } else if (body->getActivationState() != ISLAND_SLEEPING) {
        body->forceActivationState(ISLAND_SLEEPING);
      }
    }
    if (rb._isKinematic && (rb._hasMovePosition || rb._hasMoveRotation)) {
      const Transform* t = b->Followed;
      const Quat rot = rb._hasMoveRotation ? rb._moveRotation : t->GetRotation();
      const Vec3 pos = rb._hasMovePosition ? rb._movePosition : t->GetPosition();
      const Vec3 com = rot * (rb._centerOfMass * t->GetLossyScale());
      body->setWorldTransform(ToBt(pos + com, rot));
      World->updateSingleAabb(body);
    }
    b->PreStepVelocity = FromBt(body->getLinearVelocity());
  }

  World->stepSimulation(dt, 0, dt);
  ++Steps;

  const float maxAngularScale = kDeg2Rad;
  for (Body* b : WriteOrder) {
    Rigidbody& rb = *b->Owner;
    btRigidBody* body = b->Rigid();
    Transform* t = b->Followed;
    if (rb._isKinematic) {
      if (rb._hasMovePosition || rb._hasMoveRotation) {
        const btTransform& wt = body->getWorldTransform();
        const Quat rot = FromBt(wt.getRotation());
        t->SetPositionAndRotation(FromBt(wt.getOrigin()) - rot * (rb._centerOfMass * t->GetLossyScale()), rot);
        rb._hasMovePosition = rb._hasMoveRotation = false;
      }
      continue;
    }
    const float maxW = rb._maxAngularVelocity * maxAngularScale;
    const btVector3 w = body->getAngularVelocity();
    if (w.length2() > maxW * maxW) body->setAngularVelocity(w * (maxW / w.length()));
    if (!body->isActive() && b->HasPose) continue;
    const btTransform& wt = body->getWorldTransform();
    const Quat rot = FromBt(wt.getRotation());
    const Vec3 pos = FromBt(wt.getOrigin()) - rot * (rb._centerOfMass * t->GetLossyScale());
    if (b->HasPose) {
      b->PrevPos = b->CurrPos;
      b->PrevRot = b->CurrRot;
    } else {
      b->PrevPos = pos;
      b->PrevRot = rot;
      b->HasPose = true;
    }
    b->CurrPos = pos;
    b->CurrRot = rot;
    t->SetPositionAndRotation(pos, rot);
  }
  // The step's own writes are already in Bullet; pending bodies' moves are not.
  for (Body* b : WriteOrder)
    if (!b->Pending) TakeVersions(*b);

  GatherPairs();
  DeliverEvents();
  Stepping = false;
}

void WorldData::Interpolate(float alpha) {
  if (WriteOrderDirty) return;  // bodies came or went since the step; the next step re-sorts
  for (Body* b : WriteOrder) {
    Rigidbody& rb = *b->Owner;
    if (rb._interpolation != RigidbodyInterpolation::Interpolate || rb._isKinematic || !b->HasPose) continue;
    if (!b->Rigid()->isActive()) continue;
    b->Followed->SetPositionAndRotation(glm::mix(b->PrevPos, b->CurrPos, alpha), Slerp(b->PrevRot, b->CurrRot, alpha));
    TakeVersions(*b);
  }
}

}  // namespace physics_detail

using physics_detail::WorldData;

PhysicsWorld::PhysicsWorld(Engine& engine) : _engine(engine), _data(std::make_unique<WorldData>()) {
  _stepHook = engine.AddHook(FramePhase::Physics, [this] { Step(_engine.Clock().FixedDeltaTime); });
  // Before the late update and drawing, so both see the blended pose.
  _interpolateHook = engine.AddHook(FramePhase::Animation, [this] {
    const TimeState& t = _engine.Clock();
    if (t.FixedDeltaTime > 0.f) _data->Interpolate(std::clamp(t.FixedAccumulator / t.FixedDeltaTime, 0.f, 1.f));
  }, -1000);
}

PhysicsWorld::~PhysicsWorld() {
  _engine.RemoveHook(_stepHook);
  _engine.RemoveHook(_interpolateHook);
}

PhysicsWorld& PhysicsWorld::Get() { return Engine::Get().GetSubsystem<PhysicsWorld>(); }

Vec3 PhysicsWorld::GetGravity() const { return physics_detail::FromBt(_data->World->getGravity()); }

void PhysicsWorld::SetGravity(const Vec3& gravity) {
  _data->World->setGravity(physics_detail::ToBt(gravity));
  for (auto& b : _data->Bodies)
    if (b->Kind == physics_detail::BodyKind::Rigid) b->Owner->ApplyGravity();
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a > 31 || b < 0 || b > 31) {
    Log::Errorf("Physics", "IgnoreLayerCollision: layers must be 0..31, got {} and {}", a, b);
    return;
  }
  uint32_t* m = _data->Ignore;
  if (ignore) {
    m[a] |= 1u << b;
    m[b] |= 1u << a;
  } else {
    m[a] &= ~(1u << b);
    m[b] &= ~(1u << a);
    // Pairs the filter refused earlier come back only when the broadphase meets them again.
    for (auto& body : _data->Bodies)
      if ((body->Layer == a || body->Layer == b) && body->Object->getBroadphaseHandle()) {
        _data->RemoveObject(*body);
        _data->AddObject(*body);
      }
  }
  _data->FilterDirty = true;
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
  if (a < 0 || a > 31 || b < 0 || b > 31) return false;
  return (_data->Ignore[a] & (1u << b)) != 0;
}

void PhysicsWorld::Step(float dt) { _data->Step(dt); }
int64_t PhysicsWorld::StepCount() const { return _data->Steps; }
const QueryStats& PhysicsWorld::Queries() const { return _data->Queries; }
void PhysicsWorld::ResetQueryStats() { _data->Queries = {}; }
int PhysicsWorld::BodyCount() const { return static_cast<int>(_data->Bodies.size()); }
int PhysicsWorld::ColliderCount() const { return _data->ColliderTotal; }

}  // namespace eng
