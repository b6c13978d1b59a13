// Components with one field of every authored kind, for the content tests.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"

namespace eng::test {

enum class Mode : int { Idle = 0, Run = 1, Hide = 2 };

// A plain record, not a Component, so its Describe overrides nothing. Mover keeps a list of these,
// which puts a reference inside a record inside a list.
struct PatrolPoint {
  float wait = 0.f;
  Handle<GameObject> point;
  void Describe(Fields& f) {
    f.Field("wait", wait);
    f.Field("point", point);
  }
};

struct Mover : Component {
  float speed = 1.f;
  int count = 0;
  bool loop = false;
  std::string label;
  Vec3 offset{0.f};
  // The identity rotation: the constructor takes w first, then x, y and z.
  Quat turn{1.f, 0.f, 0.f, 0.f};
  Mode mode = Mode::Idle;
  Handle<GameObject> target;
  Handle<Mover> buddy;
  std::vector<Handle<GameObject>> waypoints;
  std::vector<PatrolPoint> patrol;
  Handle<GameObject> spawn;  // names a prefab in content
  void Describe(Fields& f) override {
    f.Field("speed", speed);
    f.Field("count", count);
    f.Field("loop", loop);
    f.Field("label", label);
    f.Field("offset", offset);
    f.Field("turn", turn);
    f.Field("mode", mode);
    f.Field("target", target);
    f.Field("buddy", buddy);
    f.Field("waypoints", waypoints);
    f.Field("patrol", patrol);
    f.Field("spawn", spawn);
  }
};

struct Health : Component {
  float hp = 100.f;
  void Describe(Fields& f) override { f.Field("hp", hp); }
};

// The lambda runs once, on the first call, and later calls return the same registry by reference.
// It is mutable and shared by the whole process, so a type that one test adds stays registered for
// the tests that run after it.
inline ComponentRegistry& TestRegistry() {
  static ComponentRegistry registry = [] {
    ComponentRegistry r;
    r.Register<Mover>("Mover");
    r.Register<Health>("Health");
    return r;
  }();
  return registry;
}

// tests/engine/assets/data: scenes/ and prefabs/ fixtures.
inline std::string DataDir() { return (std::filesystem::path(__FILE__).parent_path() / "data").string(); }

}  // namespace eng::test
