// Collider: the base of every collision shape component. A collider on an object (or on
// a child of one) with a Rigidbody becomes part of that body; otherwise it is static
// geometry that follows its transform. The physics world owns the simulated shape.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace eng {

class Rigidbody;

namespace physics_detail {
struct ShapeData;
struct Body;
struct WorldData;
}  // namespace physics_detail

class Collider : public Component {
 public:
  Collider();
  ~Collider() override;

  // A trigger reports overlaps and never pushes anything.
  bool IsTrigger() const { return _isTrigger; }
  void SetTrigger(bool trigger);
  // Offset of the shape in the object's local space.
  const Vec3& GetCenter() const { return _center; }
  void SetCenter(const Vec3& center);

  // The layer of the collider's object, 0..31.
  int GetLayer() const;
  // The body this collider is part of (null for static geometry and lone triggers).
  Rigidbody* GetAttachedRigidbody() const;
  // False when the shape could not be made (an empty mesh, a flat convex hull) and while
  // the collider is not in a live scene.
  bool HasShape() const;
  // In the physics world right now: casts and overlaps can see it.
  bool IsInWorld() const { return _body != nullptr; }

  void OnEnable() override;
  void OnDisable() override;
  void Describe(Fields& f) override;

 protected:
  // Subclasses call this after a change of a shape parameter.
  void ShapeChanged();
  // Fills `out` with the shape at the object's scale; false means "no shape".
  virtual bool BuildShape(physics_detail::ShapeData& out, const Vec3& scale) const = 0;

 private:
  friend struct physics_detail::WorldData;

  bool _isTrigger = false;
  Vec3 _center{0.f};
  std::unique_ptr<physics_detail::ShapeData> _shape;
  physics_detail::Body* _body = nullptr;
  int _child = -1;  // index in the body's collider list
};

}  // namespace eng
