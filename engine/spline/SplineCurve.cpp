/*
 * Builds one cubic per pair of neighbouring points and a running table of arc length, then answers
 * queries by fraction of total length. Set must run first, since it fills both the cubics and the
 * table. Evaluate, Tangent and Roll go through Locate, which searches the table for a segment and
 * its local parameter; NearestFraction and FractionAtPoint go the other way, from a position or
 * point index to a fraction. With fewer than two points there are no segments, and each query
 * returns a fallback.
 */
#include "engine/spline/SplineCurve.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

// The table holds segments * 64 + 1 entries, so three segments give 193. Entry i belongs to
// segment i / 64, which the lookups below rely on.
constexpr int kSamples = 64;  // per segment, for the arc-length table

}  // namespace

void SplineCurve::Set(std::span<const Vec3> points, bool closed, std::span<const float> rolls) {
  _points.assign(points.begin(), points.end());
  _rolls.assign(_points.size(), 0.f);
  // Rolls of any other count are ignored, leaving zero at each point.
  if (rolls.size() == _points.size()) std::copy(rolls.begin(), rolls.end(), _rolls.begin());
  _closed = closed && _points.size() >= 3;
  _segments.clear();
  _cumulative.clear();
  const int n = static_cast<int>(_points.size());
  if (n < 2) return;
  // Four points make four segments when closed, three when open.
  const int segs = _closed ? n : n - 1;
  // Open ends get mirrored neighbours, so the curve leaves its ends straight.
  auto at = [&](int i) -> Vec3 {
    if (_closed) return _points[static_cast<size_t>(Mod(i, n))];
    if (i < 0) return 2.f * _points[0] - _points[1];
    if (i >= n) return 2.f * _points[static_cast<size_t>(n - 1)] - _points[static_cast<size_t>(n - 2)];
    return _points[static_cast<size_t>(i)];
  };
  auto knot = [](const Vec3& a, const Vec3& b) {
    const float d = std::sqrt(glm::distance(a, b));  // centripetal: no cusps, no loops
    // Coincident points would give a zero interval and a division by zero in the tangents, so 1
    // stands in.
    return d < 1e-4f ? 1.f : d;
  };
  for (int i = 0; i < segs; ++i) {
    const Vec3 p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
    const float t01 = knot(p0, p1), t12 = knot(p1, p2), t23 = knot(p2, p3);
    // Tangents of the non-uniform curve, scaled to the segment's own 0..1 parameter.
    const Vec3 m1 = t12 * ((p1 - p0) / t01 - (p2 - p0) / (t01 + t12) + (p2 - p1) / t12);
    const Vec3 m2 = t12 * ((p2 - p1) / t12 - (p3 - p1) / (t12 + t23) + (p3 - p2) / t23);
    // Hermite form: u = 0 gives p1 with slope m1, u = 1 gives p2 with slope m2. Neighbouring
    // segments therefore meet at their shared point.
    _segments.push_back(Cubic{2.f * (p1 - p2) + m1 + m2, -3.f * (p1 - p2) - 2.f * m1 - m2, m1, p1});
  }
  _cumulative.reserve(static_cast<size_t>(segs * kSamples + 1));
  _cumulative.push_back(0.f);
  Vec3 prev = _points[0];
  for (int s = 0; s < segs; ++s)
    for (int k = 1; k <= kSamples; ++k) {
      const Vec3 p = PointAt(s, static_cast<float>(k) / kSamples);
      _cumulative.push_back(_cumulative.back() + glm::distance(prev, p));
      prev = p;
    }
}

Vec3 SplineCurve::PointAt(int segment, float u) const {
  const Cubic& c = _segments[static_cast<size_t>(segment)];
  return ((c.A * u + c.B) * u + c.C) * u + c.D;
}

float SplineCurve::Wrap(float f) const {
  // On a closed curve -0.25 becomes 0.75, and exactly 1 becomes 0.
  if (_closed) return f - std::floor(f);
  return std::clamp(f, 0.f, 1.f);
}

void SplineCurve::Locate(float fraction, int& segment, float& u) const {
  const float f = Wrap(fraction);
  const float s = f * Length();
  // The sample interval holding s; inside it the parameter runs nearly linearly with length.
  auto it = std::upper_bound(_cumulative.begin(), _cumulative.end(), s);
  // upper_bound finds the first entry beyond s, so the interval starts one entry earlier. At the
  // full length it returns the end, and the clamp below picks the last interval.
  size_t i = it == _cumulative.begin() ? 0 : static_cast<size_t>(it - _cumulative.begin()) - 1;
  i = std::min(i, _cumulative.size() - 2);
  const float span = _cumulative[i + 1] - _cumulative[i];
  const float within = span > 0.f ? std::clamp((s - _cumulative[i]) / span, 0.f, 1.f) : 0.f;
  // For i = 100 and within = 0.5, g is about 1.57: segment 1, u about 0.57.
  const float g = (static_cast<float>(i) + within) / kSamples;
  // At the end of an open curve g equals the segment count; the cap keeps the last segment and
  // leaves u = 1.
  segment = std::min(static_cast<int>(g), static_cast<int>(_segments.size()) - 1);
  u = g - static_cast<float>(segment);
}

Vec3 SplineCurve::Evaluate(float fraction) const {
  if (_segments.empty()) return _points.empty() ? Vec3(0.f) : _points[0];
  int seg;
  float u;
  Locate(fraction, seg, u);
  return PointAt(seg, u);
}

Vec3 SplineCurve::Tangent(float fraction) const {
  if (_segments.empty()) return axis::Forward;
  int seg;
  float u;
  Locate(fraction, seg, u);
  const Cubic& c = _segments[static_cast<size_t>(seg)];
  const Vec3 d = (3.f * c.A * u + 2.f * c.B) * u + c.C;
  const float len = glm::length(d);
  if (len > kEpsilon) return d / len;
  // A stationary point (two equal points in a row): fall back on the chord.
  return SafeNormalize(PointAt(seg, std::min(1.f, u + 0.01f)) - PointAt(seg, std::max(0.f, u - 0.01f)));
}

float SplineCurve::Roll(float fraction) const {
  if (_segments.empty()) return _rolls.empty() ? 0.f : _rolls[0];
  int seg;
  float u;
  Locate(fraction, seg, u);
  const size_t n = _points.size();
  // The modulo blends a closed curve's last segment back to the first point's roll.
  return LerpAngle(_rolls[static_cast<size_t>(seg) % n], _rolls[static_cast<size_t>(seg + 1) % n], u);
}

float SplineCurve::NearestFraction(const Vec3& p) const {
  const float total = Length();
  if (_segments.empty() || total <= 0.f) return 0.f;
  // Nearest point on the fine polyline of the arc-length samples.
  float bestDist = INFINITY, bestS = 0.f;
  Vec3 a = _points[0];
  const size_t samples = _cumulative.size() - 1;
  for (size_t i = 0; i < samples; ++i) {
    const int seg = static_cast<int>(i / kSamples);
    const Vec3 b = PointAt(seg, static_cast<float>(i % kSamples + 1) / kSamples);
    const Vec3 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    // Projects p onto the chord and clamps to its ends; a zero-length chord uses its start.
    const float t = len2 > 0.f ? std::clamp(glm::dot(p - a, ab) / len2, 0.f, 1.f) : 0.f;
    const float d = glm::distance(p, a + ab * t);
    // Strict comparison keeps the earliest of equally near places.
    if (d < bestDist) {
      bestDist = d;
      bestS = _cumulative[i] + t * (_cumulative[i + 1] - _cumulative[i]);
    }
    a = b;
  }
  return std::clamp(bestS / total, 0.f, 1.f);
}

float SplineCurve::FractionAtPoint(size_t index) const {
  const float total = Length();
  if (total <= 0.f || index >= _points.size()) return 0.f;
  // Point 2 sits at entry 128, where segment 2 begins.
  return _cumulative[std::min(index * kSamples, _cumulative.size() - 1)] / total;
}

}  // namespace eng
