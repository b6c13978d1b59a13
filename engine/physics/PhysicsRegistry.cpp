// Colliders, bodies and joints entering and leaving the Bullet world, and keeping the
// Bullet objects where their transforms are.
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/Rigidbody.h"

namespace eng::physics_detail {

namespace {

// The tolerance grows with the scale, so rounding in a parent chain does not trigger rebuilds:
// around scale 10 it is 1.1e-4, around 0 it is 1e-5.
bool SameScale(const Vec3& a, const Vec3& b) {
  const Vec3 d = glm::abs(a - b);
  const Vec3 tol = 1e-5f * (Vec3(1.f) + glm::abs(b));
  return d.x <= tol.x && d.y <= tol.y && d.z <= tol.z;
}

void ColliderPose(const Collider& c, const ShapeData& s, Vec3& pos, Quat& rot) {
  const Transform* t = c.GetTransform();
  rot = t->GetRotation();
  // s.Center already carries the scale, so only the rotation is applied to it. A centre of (0, 1,
  // 0) at scale 2 is stored as (0, 2, 0).
  pos = t->GetPosition() + rot * s.Center;
}

}  // namespace

// Walks from the collider's own object upwards and takes the nearest Rigidbody that has a body in
// physics. One without a body is passed over, and the search goes on to its parents.
Rigidbody* WorldData::FindAttachedRigidbody(const Collider& c) const {
  for (const GameObject* o = c.GetGameObject(); o; o = o->GetParent())
    if (Rigidbody* rb = o->GetComponent<Rigidbody>(); rb && rb->_body) return rb;
  return nullptr;
}

// Makes c._shape fit the current scale by the cheapest way: keep it, rescale a hull in place, or
// build anew. AddCollider calls it while the collider has no body, so no Bullet object of this
// collider is using the shape being replaced.
bool WorldData::EnsureShape(Collider& c) {
  const Vec3 scale = c.GetTransform()->GetLossyScale();
  if (c._shape && SameScale(c._shape->Scale, scale)) {
    // The centre may have been edited while the scale stayed the same, so it is refreshed even
    // when the shape is kept.
    c._shape->Center = c._center * scale;
    return true;
  }
  if (c._shape && c._shape->Kind == ShapeKind::Hull) {
    ScaleHull(*c._shape, scale);
    c._shape->Center = c._center * scale;
    return true;
  }
  auto shape = std::make_unique<ShapeData>();
  if (!c.BuildShape(*shape, scale) || !shape->Shape) {
    // A failed build also drops the old shape, whose scale no longer fits; AddCollider then leaves
    // the collider out.
    c._shape.reset();
    return false;
  }
  shape->Scale = scale;
  shape->Center = c._center * scale;
  c._shape = std::move(shape);
  return true;
}

// Solid convex colliders below a live Rigidbody become part of its compound. Everything else,
// meaning triggers, meshes and colliders without a Rigidbody, gets a Bullet object of its own.
// Calling it for a collider that is already in does nothing.
void WorldData::AddCollider(Collider& c) {
  if (c._body || !c.IsActiveAndEnabled()) return;
  if (!EnsureShape(c)) return;
  // Counted after the shape is known to exist, so that each count is matched by one decrement on
  // removal.
  ++ColliderTotal;
  Rigidbody* rb = FindAttachedRigidbody(c);
  const bool concave = c._shape->Kind == ShapeKind::Mesh;
  if (rb && !c._isTrigger && !concave) {
    Body& b = *rb->_body;
    c._body = &b;
    // _child is the collider's index in Colliders, ChildVersions and the compound's child list;
    // the three must stay in the same order.
    c._child = static_cast<int>(b.Colliders.size());
    b.Colliders.push_back(&c);
    b.ChildVersions.push_back(0);
    Watch(b, c.GetTransform());
    RebuildCompound(b);
    return;
  }
  if (rb && concave && !c._isTrigger)
    Log::Warningf("Physics", "'{}': a triangle mesh cannot move with a body, it stays where it is (make it convex)", c.GetName());
  Body& b = NewBody(c._isTrigger ? BodyKind::Trigger : BodyKind::Static);
  // A trigger is no part of the compound but remembers the Rigidbody it rides on, so that
  // RemoveRigidbody and RefreshRigidbody can find it.
  b.Owner = c._isTrigger ? rb : nullptr;
  b.Colliders.push_back(&c);
  b.ChildVersions.push_back(0);
  b.Followed = c.GetTransform();
  b.Layer = c.GetLayer();
  b.LayerSource = c.GetGameObject();
  b.Analytic = !concave;
  Watch(b, b.Followed);
  auto obj = std::make_unique<btCollisionObject>();
  // Bullet keeps a plain pointer while the collider owns the shape, so the object must be gone
  // before the shape is.
  obj->setCollisionShape(c._shape->Shape.get());
  obj->setUserPointer(&b);
  int flags = btCollisionObject::CF_STATIC_OBJECT;
  if (c._isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  obj->setCollisionFlags(flags);
  obj->setFriction(0.6f);
  obj->setRestitution(0.f);
  Vec3 pos;
  Quat rot;
  ColliderPose(c, *c._shape, pos, rot);
  obj->setWorldTransform(ToBt(pos, rot));
  b.Object = std::move(obj);
  c._body = &b;
  c._child = 0;
  // Marks the present pose as seen; otherwise the next sync would take the new body for one that
  // moved.
  TakeVersions(b);
  AddObject(b);
}

void WorldData::RemoveCollider(Collider& c) {
  Body* b = c._body;
  if (!b) return;
  --ColliderTotal;
  // Kept before _child is cleared, as the erasing below needs it.
  const int index = c._child;
  c._body = nullptr;
  c._child = -1;
  if (b->Kind == BodyKind::Rigid) {
    Transform* t = c.GetTransform();
    // The transform stays watched if the body itself follows it or another of its colliders sits
    // on it.
    bool shared = t == b->Followed;
    for (size_t i = 0; i < b->Colliders.size(); ++i)
      if (static_cast<int>(i) != index && b->Colliders[i]->GetTransform() == t) shared = true;
    if (!shared) Unwatch(*b, t);
    b->Colliders.erase(b->Colliders.begin() + index);
    b->ChildVersions.erase(b->ChildVersions.begin() + index);
    // Closes the gap in the numbering: with index 1 of three removed, the collider at 2 becomes 1.
    for (size_t i = 0; i < b->Colliders.size(); ++i) b->Colliders[i]->_child = static_cast<int>(i);
    RebuildCompound(*b);
    return;
  }
  RemoveObject(*b);
  FreeBody(*b);
}

void WorldData::RebuildCollider(Collider& c) {
  // The order matters: removal first takes the shape out of Bullet, then dropping it makes
  // EnsureShape build a new one even though the scale is unchanged.
  RemoveCollider(c);
  c._shape.reset();
  AddCollider(c);
}

void WorldData::AddRigidbody(Rigidbody& rb) {
  if (rb._body || !rb.IsActiveAndEnabled()) return;
  Body& b = NewBody(BodyKind::Rigid);
  b.Owner = &rb;
  b.Followed = rb.GetTransform();
  b.Layer = rb.GetGameObject()->GetLayer();
  b.LayerSource = rb.GetGameObject();
  Watch(b, b.Followed);
  b.Compound = std::make_unique<btCompoundShape>(true, 1);
  // Shape and inertia are placeholders until RebuildCompound runs below. The mass is kept above
  // zero because Bullet treats a body of zero mass as static.
  btRigidBody::btRigidBodyConstructionInfo info(std::max(rb._mass, 1e-6f), nullptr, EmptyShape.get(), btVector3(1, 1, 1));
  info.m_friction = 0.6f;
  info.m_restitution = 0.f;
  auto body = std::make_unique<btRigidBody>(info);
  body->setUserPointer(&b);
  b.Object = std::move(body);
  // Set before colliders are gathered, because FindAttachedRigidbody ignores a Rigidbody without a
  // body.
  rb._body = &b;

  // Colliders below that were static geometry (or lone triggers) now belong to this body.
  std::vector<Collider*> below;
  rb.GetGameObject()->GetComponentsInChildren<Collider>(below);
  // Colliders under a deeper live Rigidbody keep that one, since the nearest wins. Those that
  // change hands are removed and added again, and AddCollider then picks this body.
  for (Collider* c : below)
    if (c->_body && c->_body != &b && FindAttachedRigidbody(*c) == &rb) {
      RemoveCollider(*c);
      AddCollider(*c);
    }
  // Needed even when no collider joined: this is what sets the shape, pose and mass properties
  // before the body enters the world.
  RebuildCompound(b);
  AddObject(b);
  btRigidBody* r = b.Rigid();
  if (!rb._isKinematic) {
    r->setLinearVelocity(ToBt(rb._velocity));
    // The component holds degrees per second and Bullet radians: 180 becomes about 3.14.
    r->setAngularVelocity(ToBt(rb._angularVelocity * kDeg2Rad));
  }
  rb._dampingDt = -1.f;
}

void WorldData::RemoveRigidbody(Rigidbody& rb) {
  Body* b = rb._body;
  if (!b) return;
  btRigidBody* r = b->Rigid();
  // Saved so that AddRigidbody can restore the motion if the component comes back.
  rb._velocity = FromBt(r->getLinearVelocity());
  rb._angularVelocity = FromBt(r->getAngularVelocity()) * kRad2Deg;
  // Runs over a copy because destroying a JointData erases it from b->Joints. The joints stay
  // registered, so BuildWaitingJoints can build them again.
  for (JointData* d : std::vector<JointData*>(b->Joints)) d->Owner->_data.reset();
  RemoveObject(*b);
  // Cleared before anything is added again, or FindAttachedRigidbody would return the body that is
  // going away.
  rb._body = nullptr;
  // Triggers that rode on this body lose it; colliders still live become static geometry
  // (or join a body further up).
  std::vector<Collider*> orphans = b->Colliders;
  for (auto& other : Bodies)
    if (other->Kind == BodyKind::Trigger && other->Owner == &rb) orphans.push_back(other->Colliders[0]);
  // Detached by hand, as RemoveCollider would rebuild the dying compound once per collider.
  for (Collider* c : b->Colliders) {
    c->_body = nullptr;
    c->_child = -1;
    --ColliderTotal;
  }
  b->Colliders.clear();
  FreeBody(*b);
  // Done after the scan of Bodies, since adding and removing change that list. Triggers still have
  // a body of their own and are removed first; AddCollider passes over whatever is no longer
  // active.
  for (Collider* c : orphans) {
    if (c->_body) RemoveCollider(*c);
    AddCollider(*c);
  }
}

void WorldData::RefreshRigidbody(Rigidbody& rb) {
  Body* b = rb._body;
  if (!b) return;
  // A broadphase handle means the body is in the world; one that is outside stays outside.
  const bool inWorld = b->Object->getBroadphaseHandle() != nullptr;
  if (inWorld) RemoveObject(*b);
  RebuildCompound(*b);
  if (inWorld) AddObject(*b);
  // Which pairs exist depends on kinematic or not; triggers riding on the body too.
  for (auto& other : Bodies)
    if (other->Kind == BodyKind::Trigger && other->Owner == &rb && other->Object->getBroadphaseHandle()) {
      RemoveObject(*other);
      AddObject(*other);
    }
}

// Recomputes everything that depends on the set of colliders: centre of mass, child poses, the
// shape given to Bullet, mass properties and the recorded versions. Bullet puts a body's origin at
// its centre of mass, so children are placed relative to that point and not to the object's
// position.
void WorldData::RebuildCompound(Body& b) {
  Rigidbody& rb = *b.Owner;
  btRigidBody* body = b.Rigid();
  const Transform* t = b.Followed;
  const Quat objRot = t->GetRotation();
  const Vec3 oldCenterOfMass = rb._centerOfMass;
  if (!rb._customCenterOfMass) {
    float total = 0.f;
    Vec3 sum(0.f);
    for (Collider* c : b.Colliders) {
      // Weighted by volume: volumes 1 at x = 0 and 3 at x = 4 put the centre at x = 3. The floor
      // keeps flat shapes from making the total zero.
      const float w = std::max(c->_shape->Volume, 1e-9f);
      // Uses the unscaled _center because TransformPoint applies the scale itself.
      sum += c->GetTransform()->TransformPoint(c->_center) * w;
      total += w;
    }
    rb._centerOfMass = total > 0.f ? t->InverseTransformPoint(sum / total) : Vec3(0.f);
  }
  const Vec3 comWorld = t->TransformPoint(rb._centerOfMass);
  const Quat inv = glm::inverse(objRot);
  btCompoundShape& compound = *b.Compound;
  while (compound.getNumChildShapes() > 0) compound.removeChildShapeByIndex(compound.getNumChildShapes() - 1);
  for (size_t i = 0; i < b.Colliders.size(); ++i) {
    Collider* c = b.Colliders[i];
    Vec3 pos;
    Quat rot;
    ColliderPose(*c, *c->_shape, pos, rot);
    compound.addChildShape(ToBt(inv * (pos - comWorld), inv * rot), c->_shape->Shape.get());
    b.ChildVersions[i] = c->GetTransform()->Version();
  }
  // Removing children leaves the compound's bounds as they were, and the inertia is taken
  // from those bounds: without this a body's inertia would remember every earlier layout.
  compound.recalculateLocalAabb();
  // One collider sitting at the centre of mass needs no compound: convex pairs are far
  // cheaper to collide than compound ones (every ragdoll bone is such a body).
  b.Direct = false;
  // The collider must sit on the body's own transform: on a child object it could later move by
  // itself, which a shape used directly cannot express.
  if (b.Colliders.size() == 1 && b.Colliders[0]->GetTransform() == t) {
    const btTransform& child = compound.getChildTransform(0);
    b.Direct = child.getOrigin().length2() < 1e-12f && child.getRotation().angleShortestPath(btQuaternion::getIdentity()) < 1e-5f;
  }
  // The body needs a shape even when it has no colliders, so EmptyShape stands in.
  btCollisionShape* want = compound.getNumChildShapes() == 0 ? EmptyShape.get()
                           : b.Direct                        ? b.Colliders[0]->_shape->Shape.get()
                                                             : static_cast<btCollisionShape*>(&compound);
  if (body->getCollisionShape() != want) body->setCollisionShape(want);
  if (body->getBroadphaseHandle())
    World->getPairCache()->cleanProxyFromPairs(body->getBroadphaseHandle(), Dispatcher.get());
  const btTransform wt = ToBt(comWorld, objRot);
  body->setWorldTransform(wt);
  // Both poses are set alike so that a shifted centre of mass is not read as motion.
  body->setInterpolationWorldTransform(wt);
  b.FromStep = Steps;
  rb.ApplyMassProps();
  if (body->getBroadphaseHandle()) World->updateSingleAabb(body);
  b.Version = t->Version();
  // Joint frames hang on the body frame, which moves with the centre of mass.
  if (glm::length(rb._centerOfMass - oldCenterOfMass) > 1e-6f)
    for (JointData* d : std::vector<JointData*>(b.Joints)) d->Owner->_data.reset();
}

// Carries the transform's pose over to Bullet, shifted to the centre of mass. `teleport` means the
// change of place is no motion and the body is woken.
void WorldData::PlaceRigid(Body& b, bool teleport) {
  Rigidbody& rb = *b.Owner;
  btRigidBody* body = b.Rigid();
  const Transform* t = b.Followed;
  const btTransform wt = ToBt(t->TransformPoint(rb._centerOfMass), t->GetRotation());
  body->setWorldTransform(wt);
  // A kinematic body keeps its last stepped pose as the "from" of its next step, so the
  // step sees the move as velocity and pushes what it meets. One that sat out the last
  // step holds an older pose: the gap is no motion, so it arrives as a teleport.
  if (teleport || b.FromStep != Steps) {
    body->setInterpolationWorldTransform(wt);
    b.FromStep = Steps;
  }
  if (teleport) body->activate(true);
  if (body->getBroadphaseHandle()) World->updateSingleAabb(body);
  b.HasPose = false;
}

void WorldData::TakeVersions(Body& b) {
  b.Version = b.Followed->Version();
  for (size_t i = 0; i < b.Colliders.size(); ++i) b.ChildVersions[i] = b.Colliders[i]->GetTransform()->Version();
}

// The transform stores its slot number, and the entry must point back at that transform, so a
// number that belongs to something else yields null.
WatchEntry* WorldData::EntryOf(const Transform* t) {
  const int slot = t->WatchSlot();
  if (slot < 0 || slot >= static_cast<int>(WatchTable.size())) return nullptr;
  WatchEntry& entry = WatchTable[static_cast<size_t>(slot)];
  return entry.Watched == t ? &entry : nullptr;
}

void WorldData::Watch(Body& b, Transform* t) {
  WatchEntry* entry = EntryOf(t);
  if (!entry) {
    int slot;
    // Freed slots are used again before the table grows; slots in use keep their number, as
    // transforms refer to them by it.
    if (FreeWatchSlots.empty()) {
      slot = static_cast<int>(WatchTable.size());
      WatchTable.emplace_back();
    } else {
      slot = FreeWatchSlots.back();
      FreeWatchSlots.pop_back();
    }
    entry = &WatchTable[static_cast<size_t>(slot)];
    entry->Watched = t;
    t->SetWatchSlot(slot);
  }
  auto& list = entry->Bodies;
  // Several colliders of one body can share a transform, but the body is listed once, so a single
  // Unwatch clears it.
  if (std::find(list.begin(), list.end(), &b) != list.end()) return;
  list.push_back(&b);
  b.Watched.push_back(t);
}

void WorldData::Unwatch(Body& b, Transform* t) {
  // Erased before the lookup can return early, so UnwatchAll's loop gets shorter with every call
  // and ends.
  b.Watched.erase(std::remove(b.Watched.begin(), b.Watched.end(), t), b.Watched.end());
  WatchEntry* entry = EntryOf(t);
  if (!entry) return;
  entry->Bodies.erase(std::remove(entry->Bodies.begin(), entry->Bodies.end(), &b), entry->Bodies.end());
  if (entry->Bodies.empty()) {
    // The slot number is read here before the next line clears it on the transform.
    FreeWatchSlots.push_back(t->WatchSlot());
    t->SetWatchSlot(-1);
    entry->Watched = nullptr;
  }
}

void WorldData::UnwatchAll(Body& b) {
  while (!b.Watched.empty()) Unwatch(b, b.Watched.back());
}

void WorldData::TakeMoves() {
  OptimizeAfterLoads();
  // Nothing moved anywhere since the last look, so many queries in a row cost one comparison each.
  if (Transform::ChangeStamp() == SeenStamp) return;
  SeenStamp = Transform::ChangeStamp();
  Transform::TakeChanged(Changed);
  for (Transform* t : Changed)
    if (const WatchEntry* entry = EntryOf(t))
      for (Body* b : entry->Bodies) MarkPending(*b);
  Changed.clear();
}

namespace {
uint32_t LayersOf(const Body& b) {
  uint32_t layers = 0;
  // One bit per layer: colliders on layers 2 and 5 give 4 + 32 = 36.
  for (const Collider* c : b.Colliders) layers |= 1u << c->GetLayer();
  return layers;
}
}  // namespace

// Moves are only noted here; bodies are placed when a query or step needs them. The two layer
// masks sum up the waiting bodies, so SyncForQuery can tell without a scan that none concerns it.
void WorldData::MarkPending(Body& b) {
  if (b.Pending) return;
  // The cached layers are valid for this stamp, so it is taken with the first body of a new list.
  if (Pending.empty()) PendingLayerStamp = GameObject::LayerStamp();
  b.Pending = true;
  b.QueryLayers = LayersOf(b);
  (b.Kind == BodyKind::Trigger ? PendingTriggerLayers : PendingSolidLayers) |= b.QueryLayers;
  Pending.push_back(&b);
}

void WorldData::Place(Body& b) {
  // Cleared first, as the body leaves the list and must be able to enter it again at its next
  // move.
  b.Pending = false;
  // Reading each transform brings it up to date, so its parents' next moves reach it again.
  for (Transform* t : b.Watched) t->LocalToWorld();
  SyncBody(b, Rescale);
}

namespace {
// Places the pending bodies `wanted` picks; the rest stay pending.
template <class Pred>
void PlacePendingWhere(WorldData& w, Pred&& wanted) {
  w.Rescale.clear();
  size_t keep = 0;
  uint32_t solid = 0, triggers = 0;
  for (size_t i = 0; i < w.Pending.size(); ++i) {
    Body* b = w.Pending[i];
    if (wanted(*b)) {
      w.Place(*b);
      continue;
    }
    // Compacts in place: keep does not exceed i, so no unread entry is overwritten.
    w.Pending[keep++] = b;
    (b->Kind == BodyKind::Trigger ? triggers : solid) |= b->QueryLayers;
  }
  w.Pending.resize(keep);
  w.PendingSolidLayers = solid;
  w.PendingTriggerLayers = triggers;
  // Shape rebuilds change the body list, so they wait until the scan is over.
  for (Collider* c : w.Rescale) {
    // Removing and adding runs EnsureShape, which fits the shape to the new scale.
    w.RemoveCollider(*c);
    w.AddCollider(*c);
  }
  w.Rescale.clear();
}
}  // namespace

// Brings up to date just the moved bodies that the query could hit; the others wait for someone
// who needs them.
void WorldData::SyncForQuery(uint32_t mask, bool triggers) {
  TakeMoves();
  if (Pending.empty()) return;
  if (GameObject::LayerStamp() != PendingLayerStamp) {
    // Some object changed layer: a cast filters on the layers as they are now.
    PendingSolidLayers = PendingTriggerLayers = 0;
    for (Body* b : Pending) {
      b->QueryLayers = LayersOf(*b);
      (b->Kind == BodyKind::Trigger ? PendingTriggerLayers : PendingSolidLayers) |= b->QueryLayers;
    }
    PendingLayerStamp = GameObject::LayerStamp();
  }
  const uint32_t pendingLayers = PendingSolidLayers | (triggers ? PendingTriggerLayers : 0u);
  // With bodies waiting only on layer 3 (bit 8), a query with mask 4 stops here.
  if (!(pendingLayers & mask)) return;
  PlacePendingWhere(*this, [mask, triggers](const Body& b) {
    return (b.Kind != BodyKind::Trigger || triggers) && (b.QueryLayers & mask) != 0;
  });
}

// Unlike SyncForQuery and SyncNow, this does not call TakeMoves, so it handles only moves that
// were already taken.
void WorldData::SyncForStep(uint32_t seenLayers) {
  if (Pending.empty()) return;
  PlacePendingWhere(*this, [this, seenLayers](const Body& b) { return StepSees(b, seenLayers); });
}

void WorldData::SyncNow(Body& b) {
  TakeMoves();
  if (!b.Pending) return;
  PlacePendingWhere(*this, [&b](const Body& other) { return &other == &b; });
}

void WorldData::SyncLayers() {
  for (size_t i = 0; i < Bodies.size(); ++i) {
    Body& b = *Bodies[i];
    const int layer = b.LayerSource->GetLayer();
    if (layer == b.Layer) continue;
    // Updated before the object is added again, so the new layer is in place by then.
    b.Layer = layer;
    // The pair filter runs when the broadphase meets a pair, so the object meets them anew.
    if (b.Object->getBroadphaseHandle()) {
      RemoveObject(b);
      AddObject(b);
    }
  }
}

// Compares recorded versions with the transforms and moves only what differs. Colliders whose
// scale changed go into `rescale`, because rebuilding them here would change the body lists the
// caller is working through.
void WorldData::SyncBody(Body& b, std::vector<Collider*>& rescale) {
  const bool moved = b.Followed->Version() != b.Version;
  if (b.Kind != BodyKind::Rigid) {
    if (!moved) return;
    Collider& c = *b.Colliders[0];
    if (!SameScale(c._shape->Scale, c.GetTransform()->GetLossyScale())) {
      if (std::find(rescale.begin(), rescale.end(), &c) == rescale.end()) rescale.push_back(&c);
      // The version is left as it was; adding the collider again records the new one.
      return;
    }
    Vec3 pos;
    Quat rot;
    ColliderPose(c, *c._shape, pos, rot);
    b.Object->setWorldTransform(ToBt(pos, rot));
    World->updateSingleAabb(b.Object.get());
    TakeVersions(b);
    return;
  }
  if (moved) {
    // A dynamic body jumps to its new place, while a kinematic one is moved in a way that lets the
    // step see a velocity.
    PlaceRigid(b, !b.Owner->_isKinematic);
    b.Version = b.Followed->Version();
  }
  // Most changes reaching here are the step's own writes, already taken: nothing to do.
  size_t first = 0;
  while (first < b.Colliders.size() && b.Colliders[first]->GetTransform()->Version() == b.ChildVersions[first]) ++first;
  if (first == b.Colliders.size()) return;
  bool childMoved = false;
  const Quat inv = glm::inverse(b.Followed->GetRotation());
  // Read after PlaceRigid, so children are measured from the centre of mass at its new place.
  const Vec3 comWorld = FromBt(b.Rigid()->getWorldTransform().getOrigin());
  for (size_t i = first; i < b.Colliders.size(); ++i) {
    Collider* c = b.Colliders[i];
    const Transform* ct = c->GetTransform();
    if (ct->Version() == b.ChildVersions[i]) continue;
    b.ChildVersions[i] = ct->Version();
    if (!SameScale(c->_shape->Scale, ct->GetLossyScale())) {
      if (std::find(rescale.begin(), rescale.end(), c) == rescale.end()) rescale.push_back(c);
      continue;
    }
    // A collider on the body's own transform moves along with it, so its place in the compound is
    // unchanged.
    if (ct == b.Followed || b.Direct) continue;
    Vec3 pos;
    Quat rot;
    ColliderPose(*c, *c->_shape, pos, rot);
    b.Compound->updateChildTransform(static_cast<int>(i), ToBt(inv * (pos - comWorld), inv * rot), true);
    childMoved = true;
  }
  if (childMoved && b.Rigid()->getBroadphaseHandle()) World->updateSingleAabb(b.Rigid());
}

// --- Joints -------------------------------------------------------------------------
JointData::JointData() = default;
// The constraint leaves the world before its memory is freed, and the bodies drop their pointers
// to this object. Bodies must still exist at that point, which is why RemoveRigidbody resets the
// joints before it frees the body.
JointData::~JointData() {
  if (Constraint && World && InWorld) World->removeConstraint(Constraint.get());
  for (Body* b : {A, B})
    if (b) b->Joints.erase(std::remove(b->Joints.begin(), b->Joints.end(), this), b->Joints.end());
}

btRigidBody* JointData::RigidA() const { return A->Rigid(); }
btRigidBody* JointData::RigidB() const { return B ? B->Rigid() : nullptr; }

// Stores the anchor relative to each body's Bullet pose, whose origin is the centre of mass. An
// unrotated body at (2, 0, 0) with the anchor at (2, 1, 0) gets (0, 1, 0). Without a second body,
// frame B is the world itself.
void JointData::SetFrames(const Vec3& worldAnchor, const Quat& worldRotation) {
  const auto local = [&](const btRigidBody* body, Vec3& pos, Quat& rot) {
    const btTransform& wt = body->getWorldTransform();
    const Quat inv = glm::inverse(FromBt(wt.getRotation()));
    pos = inv * (worldAnchor - FromBt(wt.getOrigin()));
    rot = inv * worldRotation;
  };
  local(RigidA(), FramePosA, FrameRotA);
  if (B) {
    local(RigidB(), FramePosB, FrameRotB);
  } else {
    FramePosB = worldAnchor;
    FrameRotB = worldRotation;
  }
}

btTransform JointData::FrameA() const { return ToBt(FramePosA, FrameRotA); }
btTransform JointData::FrameB() const { return ToBt(FramePosB, FrameRotB); }

// Only registers the joint; BuildWaitingJoints makes the constraint once the bodies it needs
// exist.
void WorldData::AddJoint(Joint& j) {
  if (std::find(Joints.begin(), Joints.end(), &j) == Joints.end()) Joints.push_back(&j);
  j._wanted = true;
}

void WorldData::RemoveJoint(Joint& j) {
  j._wanted = false;
  j._data.reset();
  Joints.erase(std::remove(Joints.begin(), Joints.end(), &j), Joints.end());
}

void WorldData::BuildWaitingJoints() {
  for (Joint* j : Joints) {
    if (j->_data || !j->_wanted) continue;
    Rigidbody* a = j->GetComponent<Rigidbody>();
    if (!a || !a->_body) continue;
    Rigidbody* other = j->_connectedBody.Get();
    // No connected body means a joint to the world, but a dangling reference does not: such a
    // joint waits, as does one whose other body is not in physics yet or is its own.
    if (j->_connectedBody.IsDangling() || (other && !other->_body) || other == a) continue;
    // The frames are taken from the bodies' Bullet poses.
    SyncNow(*a->_body);
    if (other) SyncNow(*other->_body);
    auto d = std::make_unique<JointData>();
    d->Owner = j;
    d->A = a->_body;
    d->B = other ? other->_body : nullptr;
    j->Build(*d);
    // Build made nothing, so the data is dropped before any body lists it and the joint is tried
    // again on the next call.
    if (!d->Constraint) continue;
    // Bullet's flag asks whether to disable collisions between the linked bodies, hence the
    // negation.
    World->addConstraint(d->Constraint.get(), !j->_enableCollision);
    d->World = World.get();
    // Set after the constraint is in the world, so the destructor removes only what was added.
    d->InWorld = true;
    d->A->Joints.push_back(d.get());
    if (d->B) d->B->Joints.push_back(d.get());
    // A sleeping body would otherwise not react to its new joint.
    d->RigidA()->activate(true);
    j->_data = std::move(d);
  }
}

}  // namespace eng::physics_detail
