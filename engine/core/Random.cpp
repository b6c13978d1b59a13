/*
 * Draws every random value from one process-wide generator, so the results depend on the seed and
 * on the order and number of draws made by all callers. The shaped results are built on Range and
 * Value, which take their bits from Next.
 */
#include "engine/core/Random.h"

#include <cmath>

namespace eng {
namespace {
// xoshiro256** seeded by splitmix64: fast, and the same sequence on every machine.
struct Generator {
  uint64_t s[4];
  // Spreads one number over the four state words, so that even seed 0 does not leave the state all
  // zero, where Next would return zero for ever.
  void Seed(uint64_t seed) {
    for (auto& x : s) {
      seed += 0x9E3779B97F4A7C15ull;
      uint64_t z = seed;
      z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
      z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
      x = z ^ (z >> 31);
    }
  }
  // k must lie in 1 to 63, as a shift by 64 is undefined.
  static uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
  uint64_t Next() {
    const uint64_t result = Rotl(s[1] * 5, 7) * 9;
    const uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 45);
    return result;
  }
};
Generator& Gen() {
  static Generator g = [] {
    Generator x;
    // A fixed start seed makes runs that never call SetSeed repeat as well.
    x.Seed(12345);
    return x;
  }();
  return g;
}
}  // namespace

void Random::SetSeed(uint64_t seed) { Gen().Seed(seed); }
uint64_t Random::Next() { return Gen().Next(); }
// The top 24 bits fit a float exactly, and dividing by the largest 24-bit number makes both 0 and
// 1 reachable.
float Random::Value() { return static_cast<float>(Gen().Next() >> 40) / static_cast<float>((1ull << 24) - 1); }
float Random::Range(float min, float max) { return min + (max - min) * Value(); }

int Random::Range(int min, int maxExclusive) {
  // An empty range returns without a draw and so does not move the sequence on.
  if (maxExclusive <= min) return min;
  // Widened to 64 bits because the full int range overflows an int. For Range(3, 7) the span is 4,
  // the remainder 0 to 3, the result 3 to 6.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
  return static_cast<int>(min + static_cast<int64_t>(Gen().Next() % span));
}

Vec3 Random::InsideUnitSphere() {
  // Points of the cube outside the sphere are thrown away, about half of them, so the number of
  // draws varies from call to call.
  for (;;) {
    const Vec3 p(Range(-1.f, 1.f), Range(-1.f, 1.f), Range(-1.f, 1.f));
    if (glm::dot(p, p) <= 1.f) return p;
  }
}

Vec3 Random::OnUnitSphere() {
  for (;;) {
    const Vec3 p = InsideUnitSphere();
    const float l = glm::length(p);
    // Very short vectors are drawn again, which keeps the division away from zero.
    if (l > 1e-3f) return p / l;
  }
}

Vec2 Random::InsideUnitCircle() {
  for (;;) {
    const Vec2 p(Range(-1.f, 1.f), Range(-1.f, 1.f));
    if (glm::dot(p, p) <= 1.f) return p;
  }
}

Quat Random::Rotation() {
  const Vec3 e(Range(-180.f, 180.f), Range(-180.f, 180.f), Range(-180.f, 180.f));
  return EulerToQuat(e);
}

}  // namespace eng
