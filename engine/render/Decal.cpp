/*
 * Places a decal against a surface and keeps its registration with the RenderSystem in step with
 * whether it is shown. A refused surface sets _hidden, which leaves the decal unregistered and
 * makes OnEnable skip it until PlaceOnSurface accepts a layer.
 */
#include "engine/render/Decal.h"

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderSystem.h"

namespace eng {

void Decal::PlaceOn(const Vec3& point, const Vec3& normal, float spinDegrees) {
  Transform* t = GetTransform();
  if (!t) return;
  const Vec3 n = SafeNormalize(normal) == Vec3(0.f) ? axis::Up : SafeNormalize(normal);
  // The spin acts first, about local up, then the tilt carries up onto n, so the spin leaves the
  // facing unchanged.
  t->SetPositionAndRotation(point + n * 0.005f, FromToRotation(axis::Up, n) * AngleAxis(spinDegrees, axis::Up));
}

bool Decal::PlaceOnSurface(const Vec3& point, const Vec3& normal, int surfaceLayer, float spinDegrees) {
  RenderSystem* rs = Engine::Get().FindSubsystem<RenderSystem>();
  if (rs) rs->Unregister(this);  // registered at most once, whatever the two calls before
  _hidden = !AcceptsLayer(surfaceLayer);
  if (_hidden) return false;
  PlaceOn(point, normal, spinDegrees);
  if (rs && IsActiveAndEnabled()) rs->Register(this);
  return true;
}

void Decal::Describe(Fields& f) {
  f.Field("size", Size);
  f.Field("tint", Tint);
  f.Field("ignoreLayers", IgnoreLayers);
  f.Copied("texture", _texture);
}

void Decal::OnEnable() {
  if (!_hidden) Engine::Get().GetSubsystem<RenderSystem>().Register(this);
}
void Decal::OnDisable() {
  if (auto* rs = Engine::Get().FindSubsystem<RenderSystem>()) rs->Unregister(this);
}

}  // namespace eng
