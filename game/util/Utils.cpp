#include "game/util/Utils.h"

#include <cstdlib>
#include <limits>

#include "engine/core/Time.h"

namespace game {

int Utils::RandomRange(Vec2i range) { return eng::Random::Range(range.x, range.y + 1); }
float Utils::RandomRange(eng::Vec2 range) { return eng::Random::Range(range.x, range.y); }

Vec2i Utils::Consume(Vec2i total, Vec2i ability) {
  auto one = [](int t, int a) { return (t > 0 ? 1 : t < 0 ? -1 : 0) * std::min(a, std::abs(t)); };
  return {one(total.x, ability.x), one(total.y, ability.y)};
}

eng::Vec3 Utils::SmoothDampAngle(eng::Vec3 current, eng::Vec3 target, eng::Vec3& velocity, float smoothTime) {
  constexpr float inf = std::numeric_limits<float>::infinity();
  const float dt = eng::Time::DeltaTime();
  return {eng::SmoothDampAngle(current.x, target.x, velocity.x, smoothTime, inf, dt),
          eng::SmoothDampAngle(current.y, target.y, velocity.y, smoothTime, inf, dt),
          eng::SmoothDampAngle(current.z, target.z, velocity.z, smoothTime, inf, dt)};
}

}  // namespace game
