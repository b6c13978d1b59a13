// After a step: which collider pairs touch now, compared with the step before, becomes
// trigger enter/exit and collision enter/exit calls on the listeners of both sides.
#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/PhysicsListeners.h"
#include "engine/physics/Rigidbody.h"

namespace eng::physics_detail {

namespace {

// Contacts this far apart still count as touching (Bullet keeps points a little early).
constexpr float kTouchDistance = 0.01f;

// Instance id in the high half, generation in the low: id 5, generation 2 gives
// 0x0000000500000002.
uint64_t IdOf(const Collider* c) { return (static_cast<uint64_t>(c->InstanceId()) << 32) | c->Generation(); }

// Uses the velocity saved on the body, since the solver may already have changed Bullet's own by
// the time events go out. Static and trigger bodies count as still.
Vec3 VelocityOf(const Body& b) { return b.Kind == BodyKind::Rigid ? b.PreStepVelocity : Vec3(0.f); }

enum class EventKind { TriggerEnter, TriggerExit, CollisionEnter, CollisionExit };

// The objects that hear about a collider: its own, and its body's when that is another.
template <class Listener, class Fn>
void ForListeners(Collider& self, Fn&& fn) {
  GameObject* objects[2] = {self.GetGameObject(), nullptr};
  // Filled only when the body sits on another object, so a shared object is not told twice.
  if (Rigidbody* rb = self.GetAttachedRigidbody(); rb && rb->GetGameObject() != objects[0]) objects[1] = rb->GetGameObject();
  // A listener may destroy the collider or the object it is called on; the handles then go null
  // and the walk stops instead of touching freed memory.
  Handle<Collider> guard(&self);
  for (GameObject* go : objects) {
    if (!go) continue;
    Handle<GameObject> alive(go);
    for (size_t i = 0; alive && i < go->ComponentCount(); ++i) {
      Component* c = go->GetComponentAt(i);
      if (!c->IsActiveAndEnabled()) continue;
      if (auto* l = dynamic_cast<Listener*>(c)) fn(*l);
      if (!guard) return;
    }
  }
}

}  // namespace

// Flattens Bullet's manifolds into one record per touching collider pair, sorted by key as
// DeliverEvents and FindPair require.
void WorldData::GatherPairs() {
  NewPairs.clear();
  ContactBuffer.clear();
  const int manifolds = Dispatcher->getNumManifolds();
  for (int m = 0; m < manifolds; ++m) {
    const btPersistentManifold* manifold = Dispatcher->getManifoldByIndexInternal(m);
    const int n = manifold->getNumContacts();
    if (n == 0) continue;
    const auto* a = static_cast<const Body*>(manifold->getBody0()->getUserPointer());
    const auto* b = static_cast<const Body*>(manifold->getBody1()->getUserPointer());
    if (!a || !b) continue;
    const bool trigger = a->Kind == BodyKind::Trigger || b->Kind == BodyKind::Trigger;
    // A gap of 0.005 counts as touching between solids but not with a trigger, which needs a
    // distance of 0 or less.
    const float touch = trigger ? 0.f : kTouchDistance;
    for (int i = 0; i < n; ++i) {
      const btManifoldPoint& pt = manifold->getContactPoint(i);
      if (pt.getDistance() > touch) continue;
      Collider* ca = a->ColliderForPart(pt.m_partId0, pt.m_index0);
      Collider* cb = b->ColliderForPart(pt.m_partId1, pt.m_index1);
      if (!ca || !cb || ca == cb) continue;
      // Records keep the lower id first; contacts are seen from that side.
      const bool swap = IdOf(ca) > IdOf(cb);
      Collider* first = swap ? cb : ca;
      Collider* second = swap ? ca : cb;
      const PairKey key{IdOf(first), IdOf(second)};
      // Only the newest record is compared, so a pair met again later gets a second record,
      // removed after the sort.
      if (NewPairs.empty() || NewPairs.back().Key != key) {
        PairRecord r;
        r.Key = key;
        r.A = first;
        r.B = second;
        r.Trigger = trigger;
        // The record's points are the ContactCount entries from here on. Only the newest record
        // grows, so runs do not overlap.
        r.ContactStart = static_cast<uint32_t>(ContactBuffer.size());
        r.VelocityA = swap ? VelocityOf(*b) : VelocityOf(*a);
        r.VelocityB = swap ? VelocityOf(*a) : VelocityOf(*b);
        NewPairs.push_back(r);
      }
      if (trigger) continue;
      PairRecord& r = NewPairs.back();
      if (r.ContactStart + r.ContactCount != ContactBuffer.size()) continue;  // a second manifold of the pair
      // Bullet's normal points from body1 towards body0.
      const Vec3 normal = FromBt(pt.m_normalWorldOnB) * (swap ? -1.f : 1.f);
      ContactBuffer.push_back({(FromBt(pt.getPositionWorldOnA()) + FromBt(pt.getPositionWorldOnB())) * 0.5f, normal,
                               pt.getDistance(), first, second});
      ++r.ContactCount;
    }
  }
  // Stable, so of equal keys the record found first survives. ContactBuffer is not reordered,
  // which keeps each ContactStart valid.
  std::stable_sort(NewPairs.begin(), NewPairs.end(), [](const PairRecord& x, const PairRecord& y) { return x.Key < y.Key; });
  NewPairs.erase(std::unique(NewPairs.begin(), NewPairs.end(), [](const PairRecord& x, const PairRecord& y) { return x.Key == y.Key; }),
                 NewPairs.end());
}

namespace {

// Binary search, so pairs must be sorted by key. The pointer holds only until the vector changes.
PairRecord* FindPair(std::vector<PairRecord>& pairs, const PairKey& key) {
  auto it = std::lower_bound(pairs.begin(), pairs.end(), key, [](const PairRecord& r, const PairKey& k) { return r.Key < k; });
  return it != pairs.end() && it->Key == key ? &*it : nullptr;
}

// One event to the listeners of both sides, while both colliders live.
void Deliver(WorldData& w, EventKind kind, const PairRecord& record) {
  for (int side = 0; side < 2; ++side) {
    // Handles are read again for each side: if the first side's listeners destroy a collider, the
    // second side hears nothing.
    Collider* self = side == 0 ? record.A.Get() : record.B.Get();
    Collider* other = side == 0 ? record.B.Get() : record.A.Get();
    if (!self || !other) break;
    switch (kind) {
      case EventKind::TriggerEnter:
        ForListeners<ITriggerListener>(*self, [other](ITriggerListener& l) { l.OnTriggerEnter(*other); });
        break;
      case EventKind::TriggerExit:
        ForListeners<ITriggerListener>(*self, [other](ITriggerListener& l) { l.OnTriggerExit(*other); });
        break;
      case EventKind::CollisionEnter:
      case EventKind::CollisionExit: {
        // Stays empty for an exit, whose record may index a ContactBuffer that has since been
        // refilled.
        w.SideContacts.clear();
        if (kind == EventKind::CollisionEnter)
          for (uint32_t k = 0; k < record.ContactCount; ++k) {
            ContactPoint p = w.ContactBuffer[record.ContactStart + k];
            // Mirrors the point so that the normal points towards the side being told, as it
            // already does for side 0.
            if (side == 1) {
              p.Normal = -p.Normal;
              std::swap(p.ThisCollider, p.OtherCollider);
            }
            w.SideContacts.push_back(p);
          }
        Collision col;
        col.OtherCollider = other;
        col.OtherRigidbody = other->GetAttachedRigidbody();
        col.OtherObject = other->GetGameObject();
        // Own velocity minus the other's: with A moving at 3 along x and B still, A hears 3 and B
        // hears -3.
        col.RelativeVelocity = side == 0 ? record.VelocityA - record.VelocityB : record.VelocityB - record.VelocityA;
        col.Contacts = w.SideContacts;
        const bool enter = kind == EventKind::CollisionEnter;
        ForListeners<ICollisionListener>(*self, [&col, enter](ICollisionListener& l) {
          if (enter) l.OnCollisionEnter(col);
          else l.OnCollisionExit(col);
        });
        break;
      }
    }
  }
}

}  // namespace

// Merges the two sorted lists: a key only in Pairs is an exit, one only in NewPairs an enter, one
// in both goes on silently. With old keys 1, 3 and new keys 2, 3 the events are exit 1, enter 2.
// They are collected first because listeners can change Pairs through EndPairs.
void WorldData::DeliverEvents() {
  struct Event {
    EventKind Kind;
    PairRecord Record;
  };
  std::vector<Event> events;
  size_t i = 0, j = 0;
  while (i < Pairs.size() || j < NewPairs.size()) {
    if (j == NewPairs.size() || (i < Pairs.size() && Pairs[i].Key < NewPairs[j].Key)) {
      // A pair whose enter call never went out gets no exit either.
      if (Pairs[i].Announced) events.push_back({Pairs[i].Trigger ? EventKind::TriggerExit : EventKind::CollisionExit, Pairs[i]});
      ++i;
    } else if (i == Pairs.size() || NewPairs[j].Key < Pairs[i].Key) {
      events.push_back({NewPairs[j].Trigger ? EventKind::TriggerEnter : EventKind::CollisionEnter, NewPairs[j]});
      ++j;
    } else {
      // NewPairs starts unannounced each step; without this copy a lasting pair would lose its
      // exit.
      NewPairs[j].Announced = Pairs[i].Announced;
      ++i;
      ++j;
    }
  }
  // Swapped before any call, so EndPairs run from a listener edits the current set. Pairs exiting
  // here are no longer in it and cannot be ended twice.
  std::swap(Pairs, NewPairs);
  for (const Event& e : events) {
    if (e.Kind == EventKind::TriggerEnter || e.Kind == EventKind::CollisionEnter) {
      // A callback before this one may have ended the pair (a collider switched off).
      PairRecord* live = FindPair(Pairs, e.Record.Key);
      if (!live) continue;
      live->Announced = true;  // before the calls: a listener switching a side off owes the exit
    }
    Deliver(*this, e.Kind, e.Record);
  }
}

// Removes the pairs before making any call, so a listener that ends pairs in turn neither disturbs
// the erase nor finds these again.
void WorldData::EndPairs(Collider& c) {
  std::vector<PairRecord> ended;
  std::erase_if(Pairs, [&c, &ended](const PairRecord& r) {
    if (r.A.Get() != &c && r.B.Get() != &c) return false;
    // A pair gathered but not yet announced is dropped without a call; DeliverEvents then fails to
    // find it and skips its enter.
    if (r.Announced) ended.push_back(r);
    return true;
  });
  for (const PairRecord& r : ended) Deliver(*this, r.Trigger ? EventKind::TriggerExit : EventKind::CollisionExit, r);
}

// Matches on the ids in the key rather than through the handles, so it does not depend on them
// still resolving to the collider.
void WorldData::ForgetPairs(const Collider& c) {
  const uint64_t id = IdOf(&c);
  std::erase_if(Pairs, [id](const PairRecord& r) { return r.Key.First == id || r.Key.Second == id; });
}

}  // namespace eng::physics_detail
