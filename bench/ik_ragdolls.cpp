// 40 ragdolls of 11 bodies falling and settling among 200 static colliders: the cost of
// one physics step (the world's step alone, and the whole frame with the ragdolls' drive
// and mapping), plus 40 active ragdolls standing on their muscles and pins.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/support/Budget.h"
#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/Rig.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/ik/ActiveRagdoll.h"
#include "engine/ik/Ragdoll.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace {

using namespace eng;

constexpr int kRagdolls = 40;
constexpr int kStatics = 200;
constexpr float kStep = 0.02f;
constexpr int kCycle = 100;  // steps of falling before the ragdolls are stood up again

struct Yard {
  Engine engine;
  std::vector<Ragdoll*> ragdolls;
  std::vector<ActiveRagdoll*> puppets;

  explicit Yard(bool active) {
    Log::SetConsole(false);
    engine.Clock().FixedDeltaTime = kStep;
    Scene* scene = engine.Scenes().CreateScene("Bench");
    auto& lib = engine.GetSubsystem<AnimationLibrary>();
    lib.SetRoot(LONGSHOT_CONTENT_DIR);
    RigPtr rig = lib.GetRig("humanoid");
    GameObject* ground = scene->CreateObject("Ground");
    ground->GetTransform()->SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->SetSize({200, 1, 200});
    // Crates and walls across the yard, some under the falling bodies.
    for (int i = 1; i < kStatics; ++i) {
      GameObject* crate = scene->CreateObject("Crate");
      const float x = static_cast<float>(i % 20) * 1.7f - 16.f, z = static_cast<float>(i / 20) * 1.9f - 9.f;
      crate->GetTransform()->SetPosition({x, 0.2f, z});
      crate->GetTransform()->SetEulerAngles({0, static_cast<float>(i * 37 % 90), 0});
      crate->AddComponent<BoxCollider>()->SetSize({0.6f, 0.4f, 0.6f});
    }
    for (int i = 0; i < kRagdolls; ++i) {
      GameObject* s = scene->CreateObject("Soldier");
      s->GetTransform()->SetPosition({static_cast<float>(i % 10) * 3.f - 14.f, 0.4f, static_cast<float>(i / 10) * 3.f - 6.f});
      s->GetTransform()->SetEulerAngles({0, static_cast<float>(i * 53 % 360), 0});
      InstantiateRig(*rig, *s);
      auto* r = s->AddComponent<Ragdoll>();
      r->Build();
      ragdolls.push_back(r);
      if (active) {
        auto* p = s->AddComponent<ActiveRagdoll>();
        p->BlendTime = 0.f;
        puppets.push_back(p);
      }
    }
    engine.Step(kStep);
    StandUp();
  }

  // Everyone kinematic on the rest pose for a frame, then let go with a shove.
  void StandUp() {
    for (Ragdoll* r : ragdolls) r->SetMode(Ragdoll::Mode::Kinematic);
    engine.Step(kStep);
    for (size_t i = 0; i < ragdolls.size(); ++i) {
      if (!puppets.empty()) {
        puppets[i]->SetMode(ActiveRagdoll::Mode::Active);
        continue;
      }
      ragdolls[i]->SetMode(Ragdoll::Mode::Dynamic);
      ragdolls[i]->FindBody("spine_02")->AddForce({0.3f * static_cast<float>(i % 7) - 1.f, 0, 1.5f}, ForceMode::VelocityChange);
    }
  }
};

void BM_PhysicsStep40RagdollsSettling(benchmark::State& state) {
  Yard yard(false);
  PhysicsWorld& world = PhysicsWorld::Get();
  int step = 0;
  for (auto _ : state) {
    world.Step(kStep);
    if (++step % kCycle == 0) {
      state.PauseTiming();
      yard.StandUp();
      state.ResumeTiming();
    }
  }
  state.counters["bodies"] = world.BodyCount();
}
BENCHMARK(BM_PhysicsStep40RagdollsSettling)->Unit(benchmark::kMicrosecond);

// A whole frame with one fixed step: the ragdolls' clamp before the step, the world's
// step, the interpolation and the mapping of 40 skeletons onto their bodies.
void BM_Frame40RagdollsSettling(benchmark::State& state) {
  Yard yard(false);
  int step = 0;
  for (auto _ : state) {
    yard.engine.Step(kStep);
    if (++step % kCycle == 0) {
      state.PauseTiming();
      yard.StandUp();
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_Frame40RagdollsSettling)->Unit(benchmark::kMicrosecond);

// Alive and active: every body driven by its muscle and pin each step.
void BM_Frame40ActiveRagdollsStanding(benchmark::State& state) {
  Yard yard(true);
  for (auto _ : state) yard.engine.Step(kStep);
}
BENCHMARK(BM_Frame40ActiveRagdollsStanding)->Unit(benchmark::kMicrosecond);

}  // namespace

// Budgets: CPU time per iteration, in microseconds.
namespace {
[[maybe_unused]] const bool kBudgets = bench::SetBudget("BM_PhysicsStep40RagdollsSettling", 1500);
}  // namespace
