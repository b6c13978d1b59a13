/*
 * Caches each transform's world matrix, rotation and scale and rebuilds them only on demand.
 * Setters write the local pose and call MarkDirty, which flags the subtree; the next world read
 * runs UpdateWorld, which refreshes the parent chain first. World-space setters convert into the
 * parent's space and go through the local setters. Watched transforms also enter a shared queue
 * that TakeChanged drains.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

namespace eng {

Transform::~Transform() {
  // The queue holds raw pointers, so a transform destroyed while queued must take itself out, or
  // TakeChanged would write to freed memory.
  if (!_queued) return;
  auto& q = ChangedQueue();
  q.erase(std::remove(q.begin(), q.end(), this), q.end());
}

std::vector<Transform*>& Transform::ChangedQueue() {
  static std::vector<Transform*> queue;
  return queue;
}

void Transform::TakeChanged(std::vector<Transform*>& out) {
  auto& q = ChangedQueue();
  // Swapping hands the list over without copying and leaves out's old buffer for the queue to
  // reuse; whatever out held before is dropped.
  out.swap(q);
  q.clear();
  for (Transform* t : out) t->_queued = false;
}

void Transform::MarkDirty() {
  // The counters and the queue come before the early return: a watched transform may have been
  // taken from the queue while still dirty, and a further move must queue it again.
  ++_version;
  ++s_changeStamp;
  if (_watchSlot >= 0 && !_queued) {
    _queued = true;
    ChangedQueue().push_back(this);
  }
  if (_dirty) return;  // a dirty transform's descendants are dirty already
  _dirty = true;
  if (GameObject* go = GetGameObject())
    for (size_t i = 0; i < go->ChildCount(); ++i) go->GetChild(i)->GetTransform()->MarkDirty();
}

void Transform::SetLocalPosition(const Vec3& p) {
  _localPosition = p;
  MarkDirty();
}
void Transform::SetLocalRotation(const Quat& q) {
  const Quat n = glm::normalize(q);
  _localRotation = n;
  MarkDirty();
}
void Transform::SetLocalScale(const Vec3& s) {
  _localScale = s;
  MarkDirty();
}
void Transform::SetLocalPose(const Vec3& p, const Quat& q) {
  const Quat n = glm::normalize(q);
  _localPosition = p;
  _localRotation = n;
  MarkDirty();
}

void Transform::UpdateWorld() const {
  // The parent first: its values are then at hand and nothing of ours is held across the call.
  const Transform* p = GetParent();
  // Called for its side effect: it brings the parent's cached fields up to date, and they are read
  // directly below.
  if (p) p->LocalToWorld();
  // T * R * S written out: the rotation's columns scaled, the position in the last column.
  const glm::mat3 r = glm::mat3_cast(_localRotation);
  Mat4 local;
  local[0] = Vec4(r[0] * _localScale.x, 0.f);
  local[1] = Vec4(r[1] * _localScale.y, 0.f);
  local[2] = Vec4(r[2] * _localScale.z, 0.f);
  local[3] = Vec4(_localPosition, 1.f);
  if (p) {
    _world = p->_world * local;
    _worldRotation = p->_worldRotation * _localRotation;
    // Multiplied per axis, ignoring rotation: a parent scale of (2,1,1) over a local (3,1,1) gives
    // (6,1,1) whichever way the child is turned.
    _lossyScale = p->_lossyScale * _localScale;
  } else {
    _world = local;
    _worldRotation = _localRotation;
    _lossyScale = _localScale;
  }
  _inverseValid = false;
  _dirty = false;
}

bool Transform::IsAtWorldPose(const Vec3& p, const Quat& q) const {
  if (!_dirty) return Vec3(_world[3]) == p && _worldRotation == q;
  const Transform* parent = GetParent();
  if (!parent) return _localPosition == p && _localRotation == q;
  // The last column and the rotation of UpdateWorld's product, in GLM's order of sums.
  const Mat4& m = parent->LocalToWorld();
  const Vec4 position = m[0] * _localPosition.x + m[1] * _localPosition.y + m[2] * _localPosition.z + m[3] * 1.f;
  return Vec3(position) == p && parent->_worldRotation * _localRotation == q;
}

const Mat4& Transform::WorldToLocal() const {
  LocalToWorld();
  if (!_inverseValid) {
    _worldInverse = glm::inverse(_world);
    _inverseValid = true;
  }
  return _worldInverse;
}

void Transform::SetPosition(const Vec3& p) {
  const Transform* parent = GetParent();
  // A parent at (10,0,0) with scale 2 and no rotation turns world (14,0,0) into local (2,0,0).
  SetLocalPosition(parent ? Vec3(parent->WorldToLocal() * Vec4(p, 1.f)) : p);
}

void Transform::SetRotation(const Quat& q) {
  const Transform* parent = GetParent();
  // World rotation is parent times local, so the parent's inverse goes on the left.
  SetLocalRotation(parent ? glm::inverse(parent->GetRotation()) * q : q);
}

void Transform::SetPositionAndRotation(const Vec3& p, const Quat& q) {
  const Transform* parent = GetParent();
  if (!parent) return SetLocalPose(p, q);
  SetLocalPose(Vec3(parent->WorldToLocal() * Vec4(p, 1.f)), glm::inverse(parent->GetRotation()) * q);
}

Vec3 Transform::TransformPoint(const Vec3& local) const { return Vec3(LocalToWorld() * Vec4(local, 1.f)); }
Vec3 Transform::InverseTransformPoint(const Vec3& world) const { return Vec3(WorldToLocal() * Vec4(world, 1.f)); }
Vec3 Transform::TransformDirection(const Vec3& local) const { return GetRotation() * local; }
Vec3 Transform::InverseTransformDirection(const Vec3& world) const { return glm::inverse(GetRotation()) * world; }
Vec3 Transform::TransformVector(const Vec3& local) const { return Vec3(LocalToWorld() * Vec4(local, 0.f)); }

void Transform::Translate(const Vec3& delta, bool worldSpace) {
  // A local delta is rotated but not scaled, so its length stays in world units even under a
  // scaled parent.
  SetPosition(GetPosition() + (worldSpace ? delta : TransformDirection(delta)));
}

void Transform::Rotate(const Vec3& eulerDegrees, bool worldSpace) {
  const Quat r = EulerToQuat(eulerDegrees);
  // Multiplying on the left turns about the world axes, on the right about the object's own.
  if (worldSpace) SetRotation(r * GetRotation());
  else SetLocalRotation(_localRotation * r);
}

void Transform::LookAt(const Vec3& worldTarget, const Vec3& up) {
  const Vec3 dir = worldTarget - GetPosition();
  // This is a squared length: a target closer than about 1e-6 gives no usable direction, so the
  // rotation is left alone.
  if (glm::dot(dir, dir) < 1e-12f) return;
  SetRotation(LookRotation(dir, up));
}

Transform* Transform::GetParent() const {
  GameObject* go = GetGameObject();
  return go && go->GetParent() ? go->GetParent()->GetTransform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (GameObject* go = GetGameObject()) go->SetParent(parent ? parent->GetGameObject() : nullptr, worldPositionStays);
}

size_t Transform::ChildCount() const { return GetGameObject() ? GetGameObject()->ChildCount() : 0; }

Transform* Transform::GetChild(size_t i) const {
  GameObject* c = GetGameObject() ? GetGameObject()->GetChild(i) : nullptr;
  return c ? c->GetTransform() : nullptr;
}

Transform* Transform::Find(std::string_view path) const {
  GameObject* c = GetGameObject() ? GetGameObject()->Find(path) : nullptr;
  return c ? c->GetTransform() : nullptr;
}

bool Transform::IsChildOf(const Transform* ancestor) const {
  // The walk starts at this transform, so it counts as its own child; a null ancestor gives false.
  for (const Transform* t = this; t; t = t->GetParent())
    if (t == ancestor) return true;
  return false;
}

Transform* Transform::Root() const {
  const Transform* t = this;
  while (t->GetParent()) t = t->GetParent();
  return const_cast<Transform*>(t);
}

void Transform::Describe(Fields& f) {
  f.Field("position", _localPosition);
  f.Field("rotation", _localRotation);
  f.Field("scale", _localScale);
}

}  // namespace eng
