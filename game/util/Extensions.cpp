/*
 * Implements the helpers too long for the header: weighted choice, integer rectangles, rounding,
 * position edits, text reversal and child removal. They are independent of each other and keep no
 * state of their own.
 */
#include "game/util/Extensions.h"

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"

namespace game {

// Sums the positive weights, then walks their running share until it reaches the random value.
// Weights {1, 0, 3} sum to 4: a value up to 0.25 gives index 0, a larger one gives index 2.
int Extensions::GetRandomWeightedIndex(std::span<const float> weights) {
  if (weights.empty()) return -1;
  double sum = 0;
  for (size_t i = 0; i < weights.size(); ++i) {
    const float w = weights[i];
    // Returned at once, since dividing infinity by an infinite sum would give NaN; the first
    // infinite weight wins.
    if (w == std::numeric_limits<float>::infinity()) return static_cast<int>(i);
    if (w > 0 && !std::isnan(w)) sum += w;
  }
  const double r = eng::Random::Value();
  double acc = 0;
  for (size_t i = 0; i < weights.size(); ++i) {
    const float w = weights[i];
    // Zero weights must be skipped too: a random value of 0 would satisfy r <= acc on a leading
    // zero weight.
    if (!(w > 0)) continue;  // also skips NaN
    acc += w / sum;
    if (r <= acc) return static_cast<int>(i);
  }
  return -1;
}

RectInt Extensions::Intersection(const RectInt& a, const RectInt& b) {
  const Vec2i mn(std::max(a.Min.x, b.Min.x), std::max(a.Min.y, b.Min.y));
  const Vec2i mx(std::min(a.Max().x, b.Max().x), std::min(a.Max().y, b.Max().y));
  return {mn, mx - mn};
}

// The size takes both extents because Min moves back: on one axis, Min 2 and size 3 with extents 1
// and 2 become Min 1 and size 6.
RectInt Extensions::Grow(const RectInt& r, Vec2i extentMin, Vec2i extentMax) {
  return {r.Min - extentMin, r.Size + extentMin + extentMax};
}

Vec2i Extensions::RoundToInt(eng::Vec2 v) { return {eng::RoundToInt(v.x), eng::RoundToInt(v.y)}; }
// The floor comes before the cast because a cast truncates towards zero: -0.5 must give -1, not 0.
Vec2i Extensions::FloorToInt(eng::Vec2 v) { return {static_cast<int>(std::floor(v.x)), static_cast<int>(std::floor(v.y))}; }
Vec3i Extensions::FloorToInt(eng::Vec3 v) {
  return {static_cast<int>(std::floor(v.x)), static_cast<int>(std::floor(v.y)), static_cast<int>(std::floor(v.z))};
}
Vec2i Extensions::CeilToInt(eng::Vec2 v) { return {static_cast<int>(std::ceil(v.x)), static_cast<int>(std::ceil(v.y))}; }

void Extensions::SetXY(eng::Transform& t, eng::Vec2 xy) {
  const eng::Vec3 p = t.GetPosition();
  t.SetPosition({xy.x, xy.y, p.z});
}

void Extensions::SetZ(eng::Transform& t, float z) {
  const eng::Vec3 p = t.GetPosition();
  t.SetPosition({p.x, p.y, z});
}

namespace {
// Length of the well-formed UTF-8 sequence starting at s[i], or 1 for a stray byte.
size_t SequenceLength(const std::string& s, size_t i) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char lead = byte(i);
  // The lead byte's high bits give the length; 0 marks a byte that cannot start a sequence. A
  // sequence cut off by the end of the text also counts as single bytes.
  size_t n = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
  if (n <= 1 || i + n > s.size()) return 1;
  for (size_t k = 1; k < n; ++k)
    if ((byte(i + k) & 0xC0) != 0x80) return 1;
  return n;
}
}  // namespace

// Fills the output from its end, copying each sequence with its bytes in order. The lengths add up
// to the size, so the write position ends at 0.
std::string Extensions::Reverse(const std::string& s) {
  std::string out(s.size(), '\0');
  size_t end = s.size();
  for (size_t i = 0; i < s.size();) {
    const size_t n = SequenceLength(s, i);
    end -= n;
    out.replace(end, n, s, i, n);
    i += n;
  }
  return out;
}

void Extensions::DestroyChildren(eng::Transform& t) {
  // Counting down keeps the remaining indices valid even if a child leaves the list at once.
  for (size_t i = t.ChildCount(); i > 0; --i) eng::Destroy(t.GetChild(i - 1)->GetGameObject());
}

}  // namespace game
