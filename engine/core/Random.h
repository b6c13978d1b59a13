// Random: one seedable generator shared by the whole game, so a seeded headless run
// repeats exactly.
#pragma once

#include <cstdint>

#include "engine/math/Math.h"

namespace eng {

class Random {
 public:
  static void SetSeed(uint64_t seed);
  static float Value();                    // [0, 1]
  static float Range(float min, float max);  // [min, max]
  static int Range(int min, int maxExclusive);  // [min, max); min when the range is empty
  static Vec3 InsideUnitSphere();
  static Vec3 OnUnitSphere();
  static Vec2 InsideUnitCircle();
  static Quat Rotation();
  static uint64_t Next();  // raw 64 bits
};

}  // namespace eng
