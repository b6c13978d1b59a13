// Utils: random draws on the shared generator, swap-removal, integer maths and the like.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Random.h"
#include "engine/math/Math.h"
#include "game/util/Extensions.h"
#include "game/util/RectInt.h"

namespace game {

struct Utils {
  // Non-negative remainder for m > 0: Mod(-1, 20) == 19.
  static int Mod(int x, int m) { return ((x % m) + m) % m; }

  static int RandomRange(Vec2i range);          // both ends included
  static float RandomRange(eng::Vec2 range);
  static float RandomPlusMinus1() { return 2.f * eng::Random::Value() - 1.f; }
  static eng::Vec2 RandomPlusMinus1v2() { return {RandomPlusMinus1(), RandomPlusMinus1()}; }
  static eng::Vec3 RandomPlusMinus1v3() { return {RandomPlusMinus1(), RandomPlusMinus1(), RandomPlusMinus1()}; }
  static eng::Vec2 RandomValue_v2() { return {eng::Random::Value(), eng::Random::Value()}; }
  static eng::Vec3 RandomValue_v3() { return {eng::Random::Value(), eng::Random::Value(), eng::Random::Value()}; }
  // True with chance w1 / (w0 + w1).
  static bool RandomBool(float w0, float w1) { return eng::Random::Range(0.f, w0 + w1) > w0; }
  static bool RandomBool() { return eng::Random::Range(0, 2) == 1; }
  template <class T>
  static T RandomParam(std::initializer_list<T> values) {
    return *(values.begin() + eng::Random::Range(0, static_cast<int>(values.size())));
  }
  template <class T>
  static void Shuffle_FisherYates(std::vector<T>& list) {
    const int n = static_cast<int>(list.size());
    for (int i = 0; i + 1 < n; ++i) std::swap(list[i], list[eng::Random::Range(i, n)]);
  }
  template <class T>
  static void Remove(std::vector<T>& list, size_t index) {
    Extensions::Pop(list, index);
  }
  // Per component: how much of `total` can be taken at most `ability` at a time.
  static Vec2i Consume(Vec2i total, Vec2i ability);
  static int Dot(Vec2i a, Vec2i b) { return a.x * b.x + a.y * b.y; }
  static double Clamp01(double v) { return std::clamp(v, 0.0, 1.0); }
  static double Clamp(double v, double mn, double mx) { return std::clamp(v, mn, mx); }
  static eng::Vec3 SmoothDampAngle(eng::Vec3 current, eng::Vec3 target, eng::Vec3& velocity, float smoothTime);
  template <class T>
  static T Nullify(T& value) {
    T out = std::move(value);
    value = T{};
    return out;
  }
  static void DestroyChildren(eng::Transform& t) { Extensions::DestroyChildren(t); }

  // The main camera's view, width by height, in world units: its orthographic size is
  // half the height. Zero without a main camera.
  static eng::Vec2 CamSize();
  static eng::Vec2 CamHalfSize() { return CamSize() * 0.5f; }

  // A copy of a described record made by writing its fields out and reading them back,
  // so nothing of it is shared with the original; references to scene objects still
  // point at the same objects.
  template <eng::detail::Describable T>
  static std::unique_ptr<T> DeepClone(const T& obj) {
    auto copy = std::make_unique<T>();
    CloneFields(&obj, copy.get(), eng::FieldTraits<T>::Ops());
    return copy;
  }

 private:
  static void CloneFields(const void* from, void* to, const eng::FieldOps& ops);
};

}  // namespace game
