// Spline: an authored curve through points given in its object's local space. The
// component owns the points; it keeps a world-space SplineCurve, remade when the points
// or the object's pose change. Followers refer to it by handle.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/spline/SplineCurve.h"

namespace eng {

class Spline final : public Component {
 public:
  // Closed curves need three points or more; fewer make an open one.
  void SetPoints(std::vector<Vec3> localPoints, bool closed);
  // Degrees of roll about the curve at each point (one per point, or empty).
  void SetRolls(std::vector<float> rolls);
  const std::vector<Vec3>& GetPoints() const { return _points; }
  bool IsClosed() const { return _closed; }

  // The curve in world space.
  const SplineCurve& Curve() const;
  float Length() const { return Curve().Length(); }
  Vec3 Evaluate(float fraction) const { return Curve().Evaluate(fraction); }
  Vec3 Tangent(float fraction) const { return Curve().Tangent(fraction); }
  float NearestFraction(const Vec3& worldPoint) const { return Curve().NearestFraction(worldPoint); }
  float FractionAtPoint(size_t index) const { return Curve().FractionAtPoint(index); }

  void Describe(Fields& f) override;

 private:
  std::vector<Vec3> _points;
  std::vector<float> _rolls;
  bool _closed = false;
  mutable SplineCurve _curve;
  mutable uint32_t _builtVersion = 0;
  mutable bool _dirty = true;
};

}  // namespace eng
