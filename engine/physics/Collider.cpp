#include "engine/physics/Collider.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

Collider::Collider() = default;

Collider::~Collider() {
  if (!Engine::Exists()) return;
  if (auto* w = Engine::Get().FindSubsystem<PhysicsWorld>()) {
    w->Data().ForgetPairs(*this);
    if (_body) w->Data().RemoveCollider(*this);
  }
}

void Collider::SetTrigger(bool trigger) {
  if (_isTrigger == trigger) return;
  _isTrigger = trigger;
  if (_body) PhysicsWorld::Get().Data().RebuildCollider(*this);
}

void Collider::SetCenter(const Vec3& center) {
  _center = center;
  if (_body) PhysicsWorld::Get().Data().RebuildCollider(*this);
}

int Collider::GetLayer() const { return GetGameObject() ? GetGameObject()->GetLayer() : 0; }

Rigidbody* Collider::GetAttachedRigidbody() const {
  return _body && _body->Kind != physics_detail::BodyKind::Static ? _body->Owner : nullptr;
}

bool Collider::HasShape() const { return _shape && _shape->Shape; }

void Collider::OnEnable() { PhysicsWorld::Get().Data().AddCollider(*this); }

void Collider::OnDisable() {
  // Even without a body: its rigidbody, going first, may have taken it out of the world.
  const Handle<Collider> alive(this);
  PhysicsWorld::Get().Data().EndPairs(*this);  // its listeners may destroy it
  if (alive && _body) PhysicsWorld::Get().Data().RemoveCollider(*this);
}

void Collider::Describe(Fields& f) {
  f.Field("isTrigger", _isTrigger);
  f.Field("center", _center);
}

void Collider::ShapeChanged() {
  if (_body) {
    PhysicsWorld::Get().Data().RebuildCollider(*this);
    return;
  }
  _shape.reset();
  // A collider that failed to build earlier may build now.
  if (IsActiveAndEnabled() && Engine::Exists()) PhysicsWorld::Get().Data().AddCollider(*this);
}

}  // namespace eng
