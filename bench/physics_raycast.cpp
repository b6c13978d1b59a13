// 1,000 rays against 2,000 static colliders (boxes, spheres, capsules), through the
// engine's Raycast and through Bullet's own rayTest on the same world, in one run.
// Rays are 15 m long (a fast bullet's step in one frame) or 100 m (a long sight line).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/support/Budget.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsDiagnostics.h"
#include "engine/physics/SphereCollider.h"

namespace {

using namespace eng;

struct Ray {
  Vec3 Origin, Dir;
};

class RayScene {
 public:
  RayScene() {
    Log::SetConsole(false);
    _engine = std::make_unique<Engine>();
    Scene* scene = _engine->Scenes().CreateScene("Bench");
    Random::SetSeed(7);
    for (int i = 0; i < 2000; ++i) {
      GameObject* go = scene->CreateObject("Collider");
      go->GetTransform()->SetPositionAndRotation(
          Vec3(Random::Range(-100.f, 100.f), Random::Range(0.f, 20.f), Random::Range(-100.f, 100.f)), Random::Rotation());
      go->SetLayer(Random::Range(0, 20));
      const float size = Random::Range(0.5f, 3.f);
      switch (i % 4) {
        case 0:
        case 1: go->AddComponent<BoxCollider>()->SetSize(Vec3(size, size * 0.7f, size * 1.3f)); break;
        case 2: go->AddComponent<SphereCollider>()->SetRadius(size * 0.5f); break;
        default: {
          auto* c = go->AddComponent<CapsuleCollider>();
          c->SetRadius(size * 0.25f);
          c->SetHeight(size * 1.5f);
        }
      }
    }
    for (int i = 0; i < 1000; ++i)
      _rays.push_back({Vec3(Random::Range(-100.f, 100.f), Random::Range(0.f, 20.f), Random::Range(-100.f, 100.f)),
                       Random::OnUnitSphere()});
    _mover = scene->CreateObject("Bullet")->GetTransform();
    // The first query settles the freshly loaded world; neither side is timed on it.
    RaycastHit hit;
    World().Raycast(Vec3(0.f), axis::Forward, 1.f, layers::kAll, hit);
  }
  const std::vector<Ray>& Rays() const { return _rays; }
  const PhysicsWorld& World() const { return PhysicsWorld::Get(); }
  Transform* Mover() const { return _mover; }

 private:
  std::unique_ptr<Engine> _engine;
  std::vector<Ray> _rays;
  Transform* _mover = nullptr;
};

RayScene& Scene() {
  static RayScene scene;
  return scene;
}

// range(0): ray length; range(1): 1 for the game's enemy-bullet mask, 0 for every layer.
void BM_EngineRaycast(benchmark::State& state) {
  RayScene& s = Scene();
  const float length = static_cast<float>(state.range(0));
  const uint32_t mask = state.range(1) ? 0x62B41u : layers::kAll;
  int hits = 0;
  for (auto _ : state) {
    hits = 0;
    for (const Ray& r : s.Rays()) {
      RaycastHit hit;
      hits += s.World().Raycast(r.Origin, r.Dir, length, mask, hit) ? 1 : 0;
    }
    benchmark::DoNotOptimize(hits);
  }
  state.counters["hits"] = hits;
}

// As bullets do: each ray is cast after something moved (the bullet itself), so the world
// first checks its 2,000 colliders for moved transforms.
void BM_EngineRaycastAfterMoves(benchmark::State& state) {
  RayScene& s = Scene();
  const float length = static_cast<float>(state.range(0));
  Transform* mover = s.Mover();
  int hits = 0;
  for (auto _ : state) {
    hits = 0;
    for (const Ray& r : s.Rays()) {
      mover->SetPosition(r.Origin);
      RaycastHit hit;
      hits += s.World().Raycast(r.Origin, r.Dir, length, layers::kAll, hit) ? 1 : 0;
    }
    benchmark::DoNotOptimize(hits);
  }
  state.counters["hits"] = hits;
}

void BM_BulletRayTest(benchmark::State& state) {
  RayScene& s = Scene();
  const float length = static_cast<float>(state.range(0));
  int hits = 0;
  for (auto _ : state) {
    hits = 0;
    for (const Ray& r : s.Rays()) {
      float fraction;
      hits += physics_diag::NativeRayTest(s.World(), r.Origin, r.Origin + r.Dir * length, fraction) ? 1 : 0;
    }
    benchmark::DoNotOptimize(hits);
  }
  state.counters["hits"] = hits;
}

BENCHMARK(BM_EngineRaycast)->Args({15, 0})->Args({100, 0})->Args({15, 1})->Args({100, 1})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EngineRaycastAfterMoves)->Arg(15)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BulletRayTest)->Arg(15)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace

// Budgets: CPU time per iteration, in microseconds.
namespace {
[[maybe_unused]] const bool kBudgets = bench::SetBudget("BM_EngineRaycast/15/0", 1000, "BM_BulletRayTest/15") &&
                                       bench::SetBudget("BM_EngineRaycast/100/0", 1000, "BM_BulletRayTest/100") &&
                                       bench::SetBudget("BM_EngineRaycast/15/1", 1000, "BM_BulletRayTest/15") &&
                                       bench::SetBudget("BM_EngineRaycast/100/1", 1000, "BM_BulletRayTest/100") &&
                                       bench::SetBudget("BM_EngineRaycastAfterMoves", 1000, "BM_BulletRayTest/15");
}  // namespace
