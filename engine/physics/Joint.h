// Joint: the base of the constraint components. A joint sits on an object with a
// Rigidbody and ties it to `connectedBody` (or to the world when none). The anchor and
// axes are in this object's local space; the connected side is taken from the poses at
// the moment the joint is made, so a joint starts at rest.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace eng {

class Rigidbody;

namespace physics_detail {
struct JointData;
struct WorldData;
}  // namespace physics_detail

class Joint : public Component {
 public:
  Joint();
  ~Joint() override;

  Rigidbody* GetConnectedBody() const;
  void SetConnectedBody(Rigidbody* body);
  const Vec3& GetAnchor() const { return _anchor; }
  void SetAnchor(const Vec3& local);
  // The main axis (hinge axis, twist axis).
  const Vec3& GetAxis() const { return _axis; }
  void SetAxis(const Vec3& local);
  // Whether the two joined bodies still collide with each other.
  bool GetEnableCollision() const { return _enableCollision; }
  void SetEnableCollision(bool enable);
  // The joint is built and acting.
  bool IsActive() const { return _data != nullptr; }

  void OnEnable() override;
  void OnDisable() override;
  void Describe(Fields& f) override;

 protected:
  // Rebuilds the constraint after a setting changed.
  void SettingsChanged();
  // Makes the Bullet constraint; implemented by each joint kind in its .cpp.
  virtual void Build(physics_detail::JointData& data) = 0;
  // The joint's anchor in world space, and a rotation whose x axis is `primary` and whose
  // y axis is as close to `secondary` as possible (both local directions).
  Vec3 WorldAnchor() const;
  Quat WorldFrame(const Vec3& primary, const Vec3& secondary) const;
  const physics_detail::JointData* Data() const { return _data.get(); }

  Handle<Rigidbody> _connectedBody;
  Vec3 _anchor{0.f};
  Vec3 _axis{1.f, 0.f, 0.f};
  bool _enableCollision = false;

 private:
  friend struct physics_detail::WorldData;
  std::unique_ptr<physics_detail::JointData> _data;
  bool _wanted = false;  // enabled; waiting for both bodies when _data is null
};

}  // namespace eng
