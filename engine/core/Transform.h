// Transform: the pose of a GameObject relative to its parent. Every object has exactly
// one, owned by the object; the hierarchy itself (parent, children) lives on GameObject.
// World values are cached and recomputed lazily after a change up the chain.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace eng {

class Transform final : public Component {
 public:
  Transform() = default;
  ~Transform() override;

  // --- Local pose (relative to the parent) ---
  const Vec3& GetLocalPosition() const { return _localPosition; }
  const Quat& GetLocalRotation() const { return _localRotation; }
  const Vec3& GetLocalScale() const { return _localScale; }
  Vec3 GetLocalEulerAngles() const { return QuatToEuler(_localRotation); }
  void SetLocalPosition(const Vec3& p);
  void SetLocalRotation(const Quat& q);
  void SetLocalScale(const Vec3& s);
  void SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(EulerToQuat(degrees)); }
  void SetLocalPose(const Vec3& p, const Quat& q);

  // --- World pose ---
  // Inline: most reads find the pose up to date, and there are many of them each frame.
  Vec3 GetPosition() const { return Vec3(LocalToWorld()[3]); }
  Quat GetRotation() const {
    LocalToWorld();
    return _worldRotation;
  }
  Vec3 GetLossyScale() const {
    LocalToWorld();
    return _lossyScale;
  }
  Vec3 GetEulerAngles() const { return QuatToEuler(GetRotation()); }
  void SetPosition(const Vec3& p);
  void SetRotation(const Quat& q);
  void SetEulerAngles(const Vec3& degrees) { SetRotation(EulerToQuat(degrees)); }
  // Both at once: the same local pose as SetPosition then SetRotation, one change.
  void SetPositionAndRotation(const Vec3& p, const Quat& q);

  // Whether the world pose is exactly (p, q) (== on each value), the same answer as
  // comparing GetPosition() and GetRotation(), without rebuilding a dirty transform's matrix.
  bool IsAtWorldPose(const Vec3& p, const Quat& q) const;

  const Mat4& LocalToWorld() const {
    if (_dirty) UpdateWorld();
    return _world;
  }
  // Kept until the world pose changes: children placed in world space share one inverse.
  const Mat4& WorldToLocal() const;

  Vec3 Forward() const { return GetRotation() * axis::Forward; }
  Vec3 Right() const { return GetRotation() * axis::Right; }
  Vec3 Up() const { return GetRotation() * axis::Up; }
  void SetForward(const Vec3& dir) { SetRotation(LookRotation(dir, axis::Up)); }

  // --- Conversions ---
  Vec3 TransformPoint(const Vec3& local) const;
  Vec3 InverseTransformPoint(const Vec3& world) const;
  Vec3 TransformDirection(const Vec3& local) const;  // rotation only
  Vec3 InverseTransformDirection(const Vec3& world) const;
  Vec3 TransformVector(const Vec3& local) const;  // rotation and scale

  // --- Movement helpers ---
  void Translate(const Vec3& delta, bool worldSpace = false);
  void Rotate(const Vec3& eulerDegrees, bool worldSpace = false);
  void LookAt(const Vec3& worldTarget, const Vec3& up = axis::Up);

  // --- Hierarchy (forwarded to the object) ---
  Transform* GetParent() const;
  // worldPositionStays keeps the world pose; otherwise the local pose is kept.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  size_t ChildCount() const;
  Transform* GetChild(size_t i) const;
  Transform* Find(std::string_view path) const;  // "a/b/c" below this transform
  bool IsChildOf(const Transform* ancestor) const;
  Transform* Root() const;

  void Describe(Fields& f) override;

  // Bumped on every change of this transform's world pose (used by caches elsewhere).
  uint32_t Version() const { return _version; }
  // Bumped whenever any transform anywhere changes: lets a cache skip a scan when nothing moved.
  static uint64_t ChangeStamp() { return s_changeStamp; }

  // --- Change watching, for the one system that mirrors transforms (physics) ---
  // A watched transform carries the watcher's slot for it (-1: not watched) and is queued
  // once when its world pose changes; TakeChanged hands the queue over (each transform
  // once) and empties it. A handed-over transform whose pose is not read again may miss
  // later moves of its parents: the watcher reads it (LocalToWorld) before it trusts it.
  void SetWatchSlot(int slot) { _watchSlot = slot; }
  int WatchSlot() const { return _watchSlot; }
  static void TakeChanged(std::vector<Transform*>& out);

 private:
  friend class GameObject;
  friend class Scene;
  void MarkDirty();
  void UpdateWorld() const;  // recomputes the cached world values of a dirty transform

  Vec3 _localPosition{0.f};
  Quat _localRotation{1.f, 0.f, 0.f, 0.f};
  Vec3 _localScale{1.f};
  mutable Mat4 _world{1.f};
  mutable Quat _worldRotation{1.f, 0.f, 0.f, 0.f};
  mutable Vec3 _lossyScale{1.f};  // the product of the local scales up the chain, kept with _world
  mutable Mat4 _worldInverse{1.f};
  mutable bool _inverseValid = false;  // _worldInverse belongs to the current _world
  mutable bool _dirty = true;
  uint32_t _version = 0;
  int _watchSlot = -1;
  bool _queued = false;
  static inline uint64_t s_changeStamp = 0;
  static std::vector<Transform*>& ChangedQueue();
};

}  // namespace eng
