// Extensions: small helpers on lists, vectors, integer rectangles, colours and scene
// objects, used across the game. List helpers that take an element need a non-empty list.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Random.h"
#include "engine/math/Math.h"
#include "game/util/RectInt.h"

namespace eng {
class Transform;
}

namespace game {

struct Extensions {
  // --- Lists ---
  // Index picked with chance weight / sum of the positive weights; an infinite weight wins
  // outright; -1 when the list is empty or no weight is positive.
  static int GetRandomWeightedIndex(std::span<const float> weights);

  template <class T>
  static int RandomIndex(const std::vector<T>& list) {
    return eng::Random::Range(0, static_cast<int>(list.size()));
  }
  template <class T>
  static const T& Random(const std::vector<T>& list) {
    return list[static_cast<size_t>(RandomIndex(list))];
  }
  // Takes the element out; the last element moves into its place (order not kept).
  template <class T>
  static T Pop(std::vector<T>& list, size_t index) {
    T out = std::move(list[index]);
    if (index + 1 != list.size()) list[index] = std::move(list.back());
    list.pop_back();
    return out;
  }
  template <class T>
  static T PopRandom(std::vector<T>& list) {
    return Pop(list, static_cast<size_t>(RandomIndex(list)));
  }
  // list[index mod count], index >= 0.
  template <class T>
  static const T& GetCycled(const std::vector<T>& list, size_t index) {
    return list[index % list.size()];
  }
  template <class T>
  static T ElementAtOrDefault(const std::vector<T>& list, long long index, T fallback) {
    if (index < 0 || static_cast<size_t>(index) >= list.size()) return fallback;
    if constexpr (requires(const T& t) { static_cast<bool>(t); }) {
      if (!static_cast<bool>(list[static_cast<size_t>(index)])) return fallback;
    }
    return list[static_cast<size_t>(index)];
  }

  // --- Integer rectangles ---
  // Disjoint rectangles give a negative size; nothing is clamped.
  static RectInt Intersection(const RectInt& a, const RectInt& b);
  static RectInt Grow(const RectInt& r, Vec2i extentMin, Vec2i extentMax);
  static RectInt Grow(const RectInt& r, int n) { return Grow(r, Vec2i(n), Vec2i(n)); }
  static RectInt Grow(const RectInt& r, Vec2i v) { return Grow(r, v, v); }
  static RectInt Grow(const RectInt& r, int x, int y) { return Grow(r, Vec2i(x, y), Vec2i(x, y)); }
  static RectInt Shrink(const RectInt& r, int n) { return Grow(r, -n); }

  // --- Vectors ---
  static eng::Vec2 MapCellCenter(Vec2i cell) { return {cell.x + 0.5f, cell.y + 0.5f}; }
  static Vec2i RoundToInt(eng::Vec2 v);  // halves to even
  static Vec2i FloorToInt(eng::Vec2 v);
  static Vec3i FloorToInt(eng::Vec3 v);
  static Vec2i CeilToInt(eng::Vec2 v);
  // Remainder with the sign of the dividend, per component.
  static Vec2i Mod(Vec2i v, Vec2i m) { return {v.x % m.x, v.y % m.y}; }
  static int Sum(Vec2i v) { return v.x + v.y; }
  static int Min(Vec2i v) { return v.x < v.y ? v.x : v.y; }
  static int Max(Vec2i v) { return v.x > v.y ? v.x : v.y; }
  static int Area(Vec2i v) { return v.x * v.y; }
  static Vec2i Abs(Vec2i v) { return {v.x < 0 ? -v.x : v.x, v.y < 0 ? -v.y : v.y}; }
  static Vec2i Sign(Vec2i v) { return {(v.x > 0) - (v.x < 0), (v.y > 0) - (v.y < 0)}; }
  static eng::Vec2 Clamp01(eng::Vec2 v) { return {eng::Clamp01(v.x), eng::Clamp01(v.y)}; }
  static Vec2i CompareTo(Vec2i a, Vec2i b) { return Sign(a - b); }
  static Vec2i CompareToZero(Vec2i v) { return Sign(v); }
  static Vec2i Swap(Vec2i v) { return {v.y, v.x}; }
  static Vec2i Rotated_cw_90(Vec2i v) { return {v.y, -v.x}; }
  static Vec2i Rotated_ccw_90(Vec2i v) { return {-v.y, v.x}; }
  static Vec2i Rotated_90(Vec2i v, bool clockWise) { return clockWise ? Rotated_cw_90(v) : Rotated_ccw_90(v); }
  static void Rotate_90(Vec2i& v, bool clockWise) { v = Rotated_90(v, clockWise); }

  static eng::Vec2 xy(eng::Vec3 v) { return {v.x, v.y}; }
  static eng::Vec3 x1y(eng::Vec2 v) { return {v.x, 1.f, v.y}; }
  static eng::Vec3 x0y(eng::Vec2 v) { return {v.x, 0.f, v.y}; }
  static eng::Vec3 xy0(eng::Vec2 v) { return {v.x, v.y, 0.f}; }
  static eng::Vec2 xz(eng::Vec3 v) { return {v.x, v.z}; }
  static eng::Vec2 yx(eng::Vec2 v) { return {v.y, v.x}; }
  static eng::Vec4 xyz1(eng::Vec3 v) { return {v.x, v.y, v.z, 1.f}; }
  static eng::Vec3 WithX(eng::Vec3 v, float x) { return {x, v.y, v.z}; }
  static eng::Vec3 WithY(eng::Vec3 v, float y) { return {v.x, y, v.z}; }
  static eng::Vec3 WithZ(eng::Vec3 v, float z) { return {v.x, v.y, z}; }
  static eng::Vec3 WithXY(eng::Vec3 v, eng::Vec2 xy) { return {xy.x, xy.y, v.z}; }
  static eng::Vec3 WithXZ(eng::Vec3 v, eng::Vec2 xz) { return {xz.x, v.y, xz.y}; }

  // --- Scene objects, colours, misc ---
  static void SetXY(eng::Transform& t, eng::Vec2 xy);
  static void SetZ(eng::Transform& t, float z);
  static eng::Color WithAlpha(eng::Color c, float alpha) { return {c.r, c.g, c.b, alpha}; }
  static int ToInt(bool b) { return b ? 1 : 0; }
  // The UTF-8 text's code points in reverse order (each stays whole); a byte that does not
  // begin a well-formed sequence counts as one character.
  static std::string Reverse(const std::string& s);
  // Destroys every child object, last child first (deferred to the end of the frame).
  static void DestroyChildren(eng::Transform& t);
};

}  // namespace game
