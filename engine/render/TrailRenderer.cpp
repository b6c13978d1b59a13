#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderSystem.h"

namespace eng {

void TrailRenderer::Sample(double now) {
  const auto expired = std::find_if(_points.begin(), _points.end(), [&](const Point& p) { return now - p.Time < Time; });
  _points.erase(_points.begin(), expired);
  const Transform* t = GetTransform();
  if (!Emitting || !t) return;
  const Vec3 pos = t->GetPosition();
  if (_points.empty() || glm::distance(_points.back().Position, pos) >= MinVertexDistance) _points.push_back({pos, now});
}

void TrailRenderer::Describe(Fields& f) {
  f.Field("time", Time);
  f.Field("minVertexDistance", MinVertexDistance);
  f.Field("startWidth", StartWidth);
  f.Field("endWidth", EndWidth);
  f.Field("startColor", StartColor);
  f.Field("endColor", EndColor);
  f.Field("additive", Additive);
  f.Field("emitting", Emitting);
  f.Field("unscaledTime", UnscaledTime);
}

void TrailRenderer::OnEnable() { Engine::Get().GetSubsystem<RenderSystem>().Register(this); }
void TrailRenderer::OnDisable() {
  if (auto* rs = Engine::Get().FindSubsystem<RenderSystem>()) rs->Unregister(this);
  // A trail that comes back starts fresh rather than streaking across the gap.
  _points.clear();
}

// After everything has moved this frame, so the ribbon ends where the object is drawn.
void TrailRenderer::OnLateUpdate() { Sample(UnscaledTime ? eng::Time::UnscaledTime() : eng::Time::TimeSinceStart()); }

}  // namespace eng
