/*
 * Each frame this turns the wheel by the horizontal distance its transform has moved since the
 * last frame, using a circumference measured once from the mesh bounds.
 */
#include "game/gameplay/Wheel.h"

#include <numbers>

#include "engine/core/Fields.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace game {

void Wheel::Describe(eng::Fields& f) {
  f.Field("_axis", _axis);
  f.Field("_inverse", _inverse);
}

void Wheel::OnStart() {
  if (eng::MeshRenderer* renderer = GetComponent<eng::MeshRenderer>())
    if (const auto& mesh = renderer->GetMesh()) {
      const eng::Bounds& b = mesh->GetBounds();
      _circleLength = (b.Max.y - b.Min.y) * 0.5f * 2.f * std::numbers::pi_v<float>;
    }
  _prevPosition = GetTransform()->GetPosition();
}

void Wheel::OnUpdate() {
  eng::Transform* t = GetTransform();
  const eng::Vec3 now = t->GetPosition();
  const eng::Vec2 moved{now.x - _prevPosition.x, now.z - _prevPosition.z};
  // The length stays 0 without a mesh, and dividing by it would spoil the rotation.
  if (_circleLength > 0.f) {
    // With a circumference of 2, a move of 0.5 gives 90 degrees.
    float degrees = glm::length(moved) * 360.f / _circleLength;
    if (_inverse) degrees = -degrees;
    t->SetLocalRotation(t->GetLocalRotation() * eng::AngleAxis(degrees, _axis));
  }
  _prevPosition = now;
}

}  // namespace game
