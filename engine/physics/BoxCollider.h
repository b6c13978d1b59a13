// BoxCollider: an oriented box, `size` in local units (scaled by the object).
#pragma once

#include "engine/physics/Collider.h"

namespace eng {

class BoxCollider final : public Collider {
 public:
  const Vec3& GetSize() const { return _size; }
  void SetSize(const Vec3& size);
  void Describe(Fields& f) override;

 protected:
  bool BuildShape(physics_detail::ShapeData& out, const Vec3& scale) const override;

 private:
  Vec3 _size{1.f};
};

}  // namespace eng
