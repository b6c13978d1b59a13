#include "game/util/Extensions.h"

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"

namespace game {

int Extensions::GetRandomWeightedIndex(std::span<const float> weights) {
  if (weights.empty()) return -1;
  double sum = 0;
  for (size_t i = 0; i < weights.size(); ++i) {
    const float w = weights[i];
    if (w == std::numeric_limits<float>::infinity()) return static_cast<int>(i);
    if (w > 0 && !std::isnan(w)) sum += w;
  }
  const double r = eng::Random::Value();
  double acc = 0;
  for (size_t i = 0; i < weights.size(); ++i) {
    const float w = weights[i];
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

RectInt Extensions::Grow(const RectInt& r, Vec2i extentMin, Vec2i extentMax) {
  return {r.Min - extentMin, r.Size + extentMin + extentMax};
}

Vec2i Extensions::RoundToInt(eng::Vec2 v) { return {eng::RoundToInt(v.x), eng::RoundToInt(v.y)}; }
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

void Extensions::DestroyChildren(eng::Transform& t) {
  for (size_t i = t.ChildCount(); i > 0; --i) eng::Destroy(t.GetChild(i - 1)->GetGameObject());
}

}  // namespace game
