// SplineCurve: a smooth curve through every one of its points (centripetal Catmull-Rom,
// open or closed), measured by arc length so that equal steps of fraction are equal
// distances along it. A plain value: the Spline component keeps one in world space.
#pragma once

#include <span>
#include <vector>

#include "engine/math/Math.h"

namespace eng {

class SplineCurve {
 public:
  // rolls: degrees about the curve at each point (empty for none; otherwise one per point).
  void Set(std::span<const Vec3> points, bool closed, std::span<const float> rolls = {});

  size_t PointCount() const { return _points.size(); }
  bool IsClosed() const { return _closed; }
  // Metres along the whole curve (a closed curve includes the way back to the start).
  float Length() const { return _cumulative.empty() ? 0.f : _cumulative.back(); }

  // Fractions are of the length: 0 is the first point, 1 the end (on a closed curve the
  // first point again). Outside 0..1 they clamp on an open curve and wrap on a closed one.
  Vec3 Evaluate(float fraction) const;
  Vec3 Tangent(float fraction) const;  // unit; forward along the curve
  float Roll(float fraction) const;    // degrees
  // The fraction of the curve point nearest to p.
  float NearestFraction(const Vec3& p) const;
  // The fraction at which the curve passes its point `index`.
  float FractionAtPoint(size_t index) const;

 private:
  struct Cubic {
    Vec3 A, B, C, D;  // p(u) = ((a u + b) u + c) u + d, u in 0..1
  };
  float Wrap(float fraction) const;
  // Segment and its parameter at a distance along the curve.
  void Locate(float fraction, int& segment, float& u) const;
  Vec3 PointAt(int segment, float u) const;

  std::vector<Vec3> _points;
  std::vector<float> _rolls;
  bool _closed = false;
  std::vector<Cubic> _segments;
  std::vector<float> _cumulative;  // arc length at each of kSamples per segment, plus the end
};

}  // namespace eng
