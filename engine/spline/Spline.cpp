/*
 * Turns authored local points into a world-space curve on demand. The setters only mark the cache
 * stale; the next Curve() call, which the header's queries go through, transforms the points and
 * rebuilds.
 */
#include "engine/spline/Spline.h"

#include "engine/core/Fields.h"
#include "engine/core/Transform.h"

namespace eng {

void Spline::SetPoints(std::vector<Vec3> localPoints, bool closed) {
  _points = std::move(localPoints);
  _closed = closed;
  _dirty = true;
}

void Spline::SetRolls(std::vector<float> rolls) {
  _rolls = std::move(rolls);
  _dirty = true;
}

const SplineCurve& Spline::Curve() const {
  const Transform* t = GetTransform();
  // Without a transform the version stays 0 and the points are used untransformed.
  const uint32_t version = t ? t->Version() : 0;
  // Content may have refilled the points without a setter, so a change of count counts too.
  if (_dirty || version != _builtVersion || _curve.PointCount() != _points.size() || _curve.IsClosed() != (_closed && _points.size() >= 3)) {
    std::vector<Vec3> world(_points);
    if (t)
      for (Vec3& p : world) p = t->TransformPoint(p);
    _curve.Set(world, _closed, _rolls);
    _builtVersion = version;
    _dirty = false;
  }
  return _curve;
}

void Spline::Describe(Fields& f) {
  f.Field("points", _points);
  f.Field("closed", _closed);
  f.Field("rolls", _rolls);
}

}  // namespace eng
