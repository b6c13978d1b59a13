// Animator plus IK for 60 soldiers: the heaviest level's crowd. Each soldier runs the
// soldier controller (a third of them walking on the blend tree, a third cross-fading
// between aim and fire every half second) with hand, aim, look-at and grounder IK.
#include <benchmark/benchmark.h>

#include <cmath>

#include "bench/support/Budget.h"
#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/anim/Rig.h"
#include "engine/anim/RigBones.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ik/AimIK.h"
#include "engine/ik/GrounderIK.h"
#include "engine/ik/IkSystem.h"
#include "engine/ik/LimbIK.h"
#include "engine/ik/LookAtIK.h"

namespace {

using namespace eng;

constexpr int kSoldiers = 60;
constexpr float kDt = 1.f / 60.f;

struct Crowd {
  Engine engine;
  std::vector<Animator*> animators;

  explicit Crowd(bool withIk) {
    Log::SetConsole(false);
    Scene* scene = engine.Scenes().CreateScene("Bench");
    auto& lib = engine.GetSubsystem<AnimationLibrary>();
    lib.SetRoot(LONGSHOT_CONTENT_DIR);
    RigPtr rig = lib.GetRig("humanoid");
    ControllerPtr controller = lib.GetController("soldier");
    GameObject* target = scene->CreateObject("HeroTarget");
    target->GetTransform()->SetPosition({0, 30, 200});
    for (int i = 0; i < kSoldiers; ++i) {
      GameObject* s = scene->CreateObject("Soldier");
      s->GetTransform()->SetPosition({static_cast<float>(i % 10) * 2.f, 0, static_cast<float>(i / 10) * 2.f});
      InstantiateRig(*rig, *s);
      auto* bones = s->GetComponent<RigBones>();
      auto* a = s->AddComponent<Animator>();
      a->SetController(controller);
      if (i % 3 == 0) {
        a->Play("Rifle Walk");
        a->SetFloat("RunWeight", 0.3f + 0.01f * static_cast<float>(i));
      }
      animators.push_back(a);
      if (!withIk) continue;
      GameObject* grip = bones->FindBone("hand_r")->GetGameObject()->CreateChild("grip");
      grip->GetTransform()->SetLocalPosition({-0.05f, -0.1f, 0.3f});
      GameObject* muzzle = bones->FindBone("hand_r")->GetGameObject()->CreateChild("muzzle");
      muzzle->GetTransform()->SetLocalPosition({0, -0.1f, 0.6f});
      auto* ground = s->AddComponent<GrounderIK>();
      ground->BindHumanoid(*bones, s->GetTransform());
      ground->GroundHeight = [](const Vec3& p, float& h) {
        h = 0.05f * std::sin(p.x) * std::cos(p.z);
        return true;
      };
      auto* look = s->AddComponent<LookAtIK>();
      look->Spine = {bones->FindBone("spine_01"), bones->FindBone("spine_02")};
      look->Head = bones->FindBone("head");
      look->Target = target->GetTransform();
      auto* aim = s->AddComponent<AimIK>();
      aim->Bones = {bones->FindBone("spine_02"), bones->FindBone("upperarm_r"), bones->FindBone("hand_r")};
      aim->BoneWeights = {0.4f, 1.f, 1.f};
      aim->AimTransform = muzzle->GetTransform();
      aim->Target = target->GetTransform();
      aim->Iterations = 2;
      auto* left = s->AddComponent<LimbIK>();
      left->BindBones(*bones, "upperarm_l", "lowerarm_l", "hand_l");
      left->Target = grip->GetTransform();
    }
    engine.Step(kDt);
  }

  void Frame(int frame) {
    // A third of the crowd fires every half second, which keeps fades running.
    if (frame % 30 == 0)
      for (size_t i = 1; i < animators.size(); i += 3) animators[i]->CrossFadeInFixedTime(frame % 60 ? "Firing Rifle" : "Firing Rifle 0", 0.1f);
    engine.Step(kDt);
  }
};

void BM_AnimatorAndIk60Humanoids(benchmark::State& state) {
  Crowd crowd(true);
  int frame = 0;
  for (auto _ : state) crowd.Frame(++frame);
  state.counters["solvers"] = static_cast<double>(crowd.engine.GetSubsystem<IkSystem>().Count());
}
BENCHMARK(BM_AnimatorAndIk60Humanoids)->Unit(benchmark::kMicrosecond);

// The same frame without IK: the animator's share.
void BM_Animator60Humanoids(benchmark::State& state) {
  Crowd crowd(false);
  int frame = 0;
  for (auto _ : state) crowd.Frame(++frame);
}
BENCHMARK(BM_Animator60Humanoids)->Unit(benchmark::kMicrosecond);

// Baseline: the same frame loop with the crowd's objects but nothing animated.
void BM_EmptyFrame60Humanoids(benchmark::State& state) {
  Crowd crowd(false);
  for (Animator* a : crowd.animators) a->SetEnabled(false);
  for (auto _ : state) crowd.engine.Step(kDt);
}
BENCHMARK(BM_EmptyFrame60Humanoids)->Unit(benchmark::kMicrosecond);

}  // namespace

// Budgets: CPU time per iteration, in microseconds.
namespace {
[[maybe_unused]] const bool kBudgets = bench::SetBudget("BM_AnimatorAndIk60Humanoids", 500, "BM_EmptyFrame60Humanoids");
}  // namespace
