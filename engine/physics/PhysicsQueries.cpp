// Casts and overlaps. Bullet's broadphase finds the candidates; boxes, spheres, capsules
// and hulls are then met exactly here (which is also where the "origin on or inside"
// rule lives), triangle meshes by Bullet's own one-sided triangle ray test.
#include <btBulletDynamicsCommon.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {
namespace physics_detail {

// Dereferences without a check: AddCollider gives a collider a body after EnsureShape has
// succeeded, so a collider reached through a body has a shape.
const ShapeData& WorldData::ShapeOf(const Collider& c) { return *c._shape; }

namespace {

void FillHit(RaycastHit& hit, Collider* c, const Vec3& point, float t, const Vec3& normal) {
  hit.Point = point;
  hit.Normal = normal;
  hit.Distance = t;
  hit.Collider = c;
  hit.Transform = c->GetTransform();
  hit.Rigidbody = c->GetAttachedRigidbody();
}

// The distance along a unit ray to where it leaves the box [lo, hi]; negative when the
// ray misses it.
float ExitDistance(const Vec3& o, const Vec3& d, const Vec3& lo, const Vec3& hi) {
  // Slab test: [tmin, tmax] is the part of the ray inside the slabs met so far. Starting tmin at 0
  // makes a box behind the origin come out as a miss. With x in [0, 10], origin 2 and direction
  // +1, the x slab gives -2 and 8, so the ray leaves at 8.
  float tmin = 0.f, tmax = std::numeric_limits<float>::infinity();
  for (int i = 0; i < 3; ++i) {
    // Parallel to this pair of faces: dividing would blow up, and the ray is either between them
    // for its whole length or misses the box.
    if (std::abs(d[i]) < 1e-12f) {
      if (o[i] < lo[i] || o[i] > hi[i]) return -1.f;
      continue;
    }
    float t1 = (lo[i] - o[i]) / d[i], t2 = (hi[i] - o[i]) / d[i];
    // A negative direction meets the high face first, so the two distances are put in order.
    if (t1 > t2) std::swap(t1, t2);
    tmin = std::max(tmin, t1);
    tmax = std::min(tmax, t2);
    if (tmin > tmax) return -1.f;
  }
  return tmax;
}

// Objects whose user pointer holds no Body are passed over, and triggers count when the caller
// asked for them.
bool Wanted(const Body* b, bool triggers) { return b && (b->Kind != BodyKind::Trigger || triggers); }

// Works in two modes, told apart by whether All is empty: the closest hit goes to Best, or one hit
// per collider goes to All, sorted by distance. The testing happens inside needsCollision, while
// Bullet offers candidates; meshes take the longer way through Bullet and addSingleResult. Both
// ways end in Record.
struct RayQuery final : btCollisionWorld::RayResultCallback {
  Vec3 Origin{0.f}, Dir{0.f};
  float Length = 0.f;
  uint32_t Mask = 0;
  bool Triggers = false;
  RaycastHit* Best = nullptr;  // closest hit only
  float BestT = std::numeric_limits<float>::infinity();
  bool Found = false;
  std::span<RaycastHit> All;  // every hit
  int Count = 0;
  bool Partial = false;  // a collider's hit did not fit

  // Bullet declares this callback const, but visiting a candidate records hits, hence the cast.
  bool needsCollision(btBroadphaseProxy* proxy) const override { return const_cast<RayQuery*>(this)->Visit(proxy); }

  bool Visit(btBroadphaseProxy* proxy) {
    const auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const auto* b = static_cast<const Body*>(obj->getUserPointer());
    if (!Wanted(b, Triggers)) return false;
    const btTransform& wt = obj->getWorldTransform();
    // A rigid body's colliders can lie on different layers, so they are filtered and tested one by
    // one. Returning false afterwards keeps Bullet from testing the compound again.
    if (b->Kind == BodyKind::Rigid) {
      for (size_t i = 0; i < b->Colliders.size(); ++i) {
        Collider* c = b->Colliders[i];
        if (layers::InMask(Mask, c->GetLayer())) Test(c, b->ColliderWorld(i));
      }
      return false;
    }
    // Static and trigger bodies are made by AddCollider with exactly one collider.
    Collider* c = b->Colliders[0];
    if (!layers::InMask(Mask, c->GetLayer())) return false;
    if (!b->Analytic) return true;  // triangles: Bullet's test, reported to addSingleResult
    Test(c, wt);
    return false;
  }

  void Test(Collider* c, const btTransform& t) {
    // The ray goes into the shape's space by rotation and translation alone, so distances keep
    // their length and hitT holds in the world too.
    const btVector3 o = t.invXform(ToBt(Origin));
    const btVector3 d = ToBt(Dir) * t.getBasis();  // row vector times basis: the inverse rotation
    // In closest mode, nothing beyond the best hit so far is of interest; when gathering, the full
    // length counts for every collider.
    const float limit = All.empty() ? std::min(BestT, Length) : Length;
    float hitT;
    Vec3 n;
    if (!RayShape(WorldData::ShapeOf(*c), FromBt(o), FromBt(d), limit, hitT, n)) return;
    Record(c, hitT, FromBt(t.getBasis() * ToBt(n)));
  }

  void Record(Collider* c, float t, const Vec3& normal) {
    const Vec3 point = Origin + Dir * t;
    if (All.empty()) {
      // On equal distances the hit found first stays.
      if (t >= BestT) return;
      BestT = t;
      Found = true;
      FillHit(*Best, c, point, t, normal);
      // Bullet measures along the ray from 0 to 1: a hit at 10 on a ray of length 50 sets 0.2.
      m_closestHitFraction = t / Length;  // later triangle tests stop short of this
      return;
    }
    // One hit per collider (a mesh can report several triangles), the nearest kept.
    int at = -1;
    for (int i = 0; i < Count; ++i)
      if (All[i].Collider == c) at = i;
    if (at >= 0) {
      if (t >= All[at].Distance) return;
    } else if (Count < static_cast<int>(All.size())) {
      at = Count++;
    } else {
      Partial = true;  // this collider or the farthest kept one goes
      // All is kept sorted, so the last entry is the farthest. A hit no nearer than that is
      // dropped, otherwise it takes that entry's place.
      if (t >= All[Count - 1].Distance) return;
      at = Count - 1;
    }
    FillHit(All[at], c, point, t, normal);
    // One pass towards the front restores the order, since the written entry can only have come
    // nearer than what stood there. With room for three, 5 arriving at 3, 7, 9 replaces the 9 and
    // moves up: 3, 5, 7.
    for (int i = at; i > 0 && All[i].Distance < All[i - 1].Distance; --i) std::swap(All[i], All[i - 1]);
  }

  // Reached for meshes alone, as Visit returns true for nothing else. In closest mode Record has
  // lowered the returned fraction; when gathering it stays as it was, so farther triangles and
  // meshes are still reported.
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    const auto* b = static_cast<const Body*>(r.m_collisionObject->getUserPointer());
    const float t = r.m_hitFraction * Length;
    // Hits within kOriginSkin of the start do not count and leave the fraction alone, so the ray
    // goes on to what lies behind.
    if (!b || t <= kOriginSkin) return m_closestHitFraction;
    const btVector3 n =
        normalInWorldSpace ? r.m_hitNormalLocal : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    Record(b->Colliders[0], t, SafeNormalize(FromBt(n)));
    return m_closestHitFraction;
  }
};

// Unlike rays, sweeps leave all shapes to Bullet. Layers are therefore checked twice: per body
// here, to skip hopeless candidates, and per collider once Bullet says which part was hit.
struct SweepQuery final : btCollisionWorld::ConvexResultCallback {
  float Length = 0.f;
  uint32_t Mask = 0;
  bool Triggers = false;
  RaycastHit* Out = nullptr;
  bool Found = false;

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* b = static_cast<const Body*>(static_cast<const btCollisionObject*>(proxy->m_clientObject)->getUserPointer());
    if (!Wanted(b, Triggers)) return false;
    // One matching collider is enough to let the body through; a hit on another of its colliders
    // is turned away in addSingleResult.
    for (const Collider* c : b->Colliders)
      if (layers::InMask(Mask, c->GetLayer())) return true;
    return false;
  }

  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    const auto* b = static_cast<const Body*>(r.m_hitCollisionObject->getUserPointer());
    if (!b) return m_closestHitFraction;
    // Shape info comes with compounds and meshes and names the part that was hit; without it the
    // body's shape is a single convex one.
    Collider* c = r.m_localShapeInfo ? b->ColliderForPart(r.m_localShapeInfo->m_shapePart, r.m_localShapeInfo->m_triangleIndex)
                                     : b->Colliders[0];
    const float t = r.m_hitFraction * Length;
    // Returning the unchanged fraction means a rejected hit does not hide a valid one farther
    // along.
    if (!c || !layers::InMask(Mask, c->GetLayer()) || t <= kOriginSkin) return m_closestHitFraction;
    const btVector3 n =
        normalInWorldSpace ? r.m_hitNormalLocal : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // Bullet delivers this point in world space despite its name. The distance is how far the
    // sphere's centre travelled, not how far away the point is.
    FillHit(*Out, c, FromBt(r.m_hitPointLocal), t, SafeNormalize(FromBt(n)));
    Found = true;
    // Bullet reports nothing beyond this fraction from now on, so a later result can overwrite Out
    // without a comparison.
    m_closestHitFraction = r.m_hitFraction;
    return r.m_hitFraction;
  }
};

// needsCollision settles the shapes that SphereTouchesShape can decide and asks Bullet for
// contacts only when a body has a collider it cannot. Both paths meet in Add.
struct OverlapQuery final : btCollisionWorld::ContactResultCallback {
  const btCollisionObject* Self = nullptr;
  Vec3 Centre{0.f};
  float Radius = 0.f;
  uint32_t Mask = 0;
  bool Triggers = false;
  std::span<Collider*> Out;
  int Count = 0;
  bool Partial = false;  // one more touched than Out holds; nothing further is looked at

  void Add(Collider* c) {
    // Hulls and meshes can report several contact points, so a collider already listed is not
    // added again.
    for (int i = 0; i < Count; ++i)
      if (Out[i] == c) return;
    if (Count < static_cast<int>(Out.size())) Out[Count++] = c;
    else Partial = true;
  }

  // Exact for boxes, spheres and capsules; hulls and meshes go on to Bullet.
  int Exact(Collider* c, const btTransform& t) {
    // The centre is moved into the shape's own space. Callers read 1 as touching and a negative
    // result as undecided.
    return SphereTouchesShape(WorldData::ShapeOf(*c), FromBt(t.invXform(ToBt(Centre))), Radius);
  }

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* self = const_cast<OverlapQuery*>(this);
    const auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const auto* b = static_cast<const Body*>(obj->getUserPointer());
    if (!Wanted(b, Triggers) || Partial) return false;
    bool needBullet = false;
    for (size_t i = 0; i < b->Colliders.size() && !Partial; ++i) {
      Collider* c = b->Colliders[i];
      if (!layers::InMask(Mask, c->GetLayer())) continue;
      const int r = self->Exact(c, b->ColliderWorld(i));
      if (r == 1) self->Add(c);
      else if (r < 0) needBullet = true;
    }
    // True sends the whole object to Bullet, including parts already decided here; addSingleResult
    // drops those by their kind.
    return needBullet;
  }

  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int part0, int index0,
                           const btCollisionObjectWrapper* w1, int part1, int index1) override {
    // Bullet also reports points that are close but still apart; a positive distance is such a
    // gap.
    if (cp.getDistance() > 0.f) return 0.f;
    // The probe may be on either side of the pair, so the side is looked up before the part and
    // index are used.
    const bool otherIs1 = w0->getCollisionObject() == Self;
    const btCollisionObject* other = otherIs1 ? w1->getCollisionObject() : w0->getCollisionObject();
    const auto* b = static_cast<const Body*>(other->getUserPointer());
    if (!b) return 0.f;
    Collider* c = otherIs1 ? b->ColliderForPart(part1, index1) : b->ColliderForPart(part0, index0);
    if (!c || !layers::InMask(Mask, c->GetLayer())) return 0.f;
    const ShapeKind kind = WorldData::ShapeOf(*c).Kind;
    if (kind == ShapeKind::Hull || kind == ShapeKind::Mesh) Add(c);  // the others were settled exactly
    return 0.f;
  }
};

}  // namespace

bool WorldData::Raycast(const Vec3& origin, const Vec3& dir, float maxDistance, uint32_t mask, bool triggers,
                        RaycastHit* best, std::span<RaycastHit> all, QueryCount& count) {
  count = {};
  // Written as a negated comparison so that a NaN distance is refused as well.
  if (!(maxDistance > 0.f) || mask == 0) return false;
  // Must come before the bounds are read: placing moved colliders can change them.
  SyncForQuery(mask, triggers);
  // Unlimited rays end where the world does, which keeps Bullet's fractions precise.
  btVector3 lo, hi;
  Broadphase->getBroadphaseAabb(lo, hi);
  const float exit = ExitDistance(origin, dir, FromBt(lo) - Vec3(1.f), FromBt(hi) + Vec3(1.f));
  if (exit <= 0.f) return false;
  RayQuery q;
  q.Origin = origin;
  q.Dir = dir;
  // An infinite maxDistance becomes finite here: if the ray leaves the bounds after 120 units, the
  // length is 120.
  q.Length = std::min(maxDistance, exit);
  q.Mask = mask;
  q.Triggers = triggers;
  q.Best = best;
  q.All = all;
  // Makes triangles one-sided: a ray coming from behind passes through.
  q.m_flags |= btTriangleRaycastCallback::kF_FilterBackfaces;
  World->rayTest(ToBt(origin), ToBt(origin + dir * q.Length), q);
  count = all.empty() ? QueryCount{q.Found ? 1 : 0, false} : QueryCount{q.Count, q.Partial};
  return count.Count > 0;
}

bool WorldData::SphereCast(const Vec3& origin, float radius, const Vec3& dir, float maxDistance, uint32_t mask,
                           bool triggers, RaycastHit& out) {
  if (!(maxDistance > 0.f) || !(radius > 0.f) || mask == 0) return false;
  SyncForQuery(mask, triggers);
  btVector3 lo, hi;
  Broadphase->getBroadphaseAabb(lo, hi);
  // The sphere can touch something while its centre is still outside the bounds, so they grow by
  // the radius too: radius 2 gives a margin of 3.
  const float exit = ExitDistance(origin, dir, FromBt(lo) - Vec3(radius + 1.f), FromBt(hi) + Vec3(radius + 1.f));
  if (exit <= 0.f) return false;
  SweepQuery q;
  q.Length = std::min(maxDistance, exit);
  q.Mask = mask;
  q.Triggers = triggers;
  q.Out = &out;
  const btSphereShape sphere(radius);
  const btQuaternion none(0, 0, 0, 1);
  World->convexSweepTest(&sphere, btTransform(none, ToBt(origin)), btTransform(none, ToBt(origin + dir * q.Length)), q, 0.f);
  return q.Found;
}

QueryCount WorldData::OverlapSphere(const Vec3& centre, float radius, std::span<Collider*> out, uint32_t mask,
                                     bool triggers) {
  // Zero is allowed and asks what contains the point; negative and NaN radii give an empty result.
  if (!(radius >= 0.f) || mask == 0) return {};
  SyncForQuery(mask, triggers);
  // Bullet's sphere needs some size, but q.Radius keeps the caller's value, so the exact tests are
  // not widened.
  btSphereShape sphere(std::max(radius, 1e-4f));
  // The probe lives for this call and is not added to the world, so there is nothing to remove
  // afterwards.
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion(0, 0, 0, 1), ToBt(centre)));
  OverlapQuery q;
  q.Self = &probe;
  q.Centre = centre;
  q.Radius = radius;
  q.Mask = mask;
  q.Triggers = triggers;
  q.Out = out;
  World->contactTest(&probe, q);
  return {q.Count, q.Partial};
}

}  // namespace physics_detail

// --- PhysicsWorld's casts -------------------------------------------------------------
namespace {
bool UnitDirection(const Vec3& direction, Vec3& out) {
  const float len2 = glm::dot(direction, direction);
  // Refuses directions shorter than about 1e-10, NaN, and lengths whose square overflows. (3, 0,
  // 4) has square 25 and becomes (0.6, 0, 0.8).
  if (!(len2 > 1e-20f) || !std::isfinite(len2)) return false;
  out = direction / std::sqrt(len2);
  return true;
}
bool FiniteVec(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Adds one query and its time to the world's tally when it goes out of scope.
class QueryTimer {
 public:
  explicit QueryTimer(QueryStats& stats) : _stats(stats), _start(std::chrono::steady_clock::now()) {}
  ~QueryTimer() {
    ++_stats.Queries;
    _stats.Seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - _start).count();
  }
  // A copy would count the same query twice.
  QueryTimer(const QueryTimer&) = delete;
  QueryTimer& operator=(const QueryTimer&) = delete;

 private:
  QueryStats& _stats;
  std::chrono::steady_clock::time_point _start;
};
}  // namespace

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t layerMask,
                           RaycastHit& out, QueryTriggers triggers) const {
  // Started before the arguments are checked, so refused calls are counted too.
  const QueryTimer timer(_data->Queries);
  Vec3 dir;
  if (!UnitDirection(direction, dir) || !FiniteVec(origin)) return false;
  QueryCount count;
  // The empty span selects the closest-hit mode; `out` keeps its old contents when nothing is hit.
  return _data->Raycast(origin, dir, maxDistance, layerMask, triggers == QueryTriggers::Collide, &out, {}, count);
}

QueryCount PhysicsWorld::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t layerMask,
                                    std::span<RaycastHit> out, QueryTriggers triggers) const {
  const QueryTimer timer(_data->Queries);
  Vec3 dir;
  if (!UnitDirection(direction, dir) || !FiniteVec(origin)) return {};
  const bool withTriggers = triggers == QueryTriggers::Collide;
  QueryCount count;
  // An empty span would select the closest-hit mode with no place to put the hit, so this case
  // supplies its own.
  if (out.empty()) {
    // Nowhere to write: any hit at all makes the (empty) answer partial.
    RaycastHit any;
    count.Partial = _data->Raycast(origin, dir, maxDistance, layerMask, withTriggers, &any, {}, count);
    count.Count = 0;
    return count;
  }
  _data->Raycast(origin, dir, maxDistance, layerMask, withTriggers, nullptr, out, count);
  return count;
}

bool PhysicsWorld::Linecast(const Vec3& from, const Vec3& to, uint32_t layerMask, RaycastHit& out,
                            QueryTriggers triggers) const {
  // Raycast normalises the difference itself. When both points coincide there is no direction, and
  // the result is false.
  return Raycast(from, to - from, glm::length(to - from), layerMask, out, triggers);
}

bool PhysicsWorld::SphereCast(const Vec3& origin, float radius, const Vec3& direction, float maxDistance,
                              uint32_t layerMask, RaycastHit& out, QueryTriggers triggers) const {
  const QueryTimer timer(_data->Queries);
  Vec3 dir;
  if (!UnitDirection(direction, dir) || !FiniteVec(origin)) return false;
  return _data->SphereCast(origin, radius, dir, maxDistance, layerMask, triggers == QueryTriggers::Collide, out);
}

QueryCount PhysicsWorld::OverlapSphere(const Vec3& centre, float radius, std::span<Collider*> out, uint32_t layerMask,
                                       QueryTriggers triggers) const {
  const QueryTimer timer(_data->Queries);
  if (!FiniteVec(centre)) return {};
  return _data->OverlapSphere(centre, radius, out, layerMask, triggers == QueryTriggers::Collide);
}

}  // namespace eng
