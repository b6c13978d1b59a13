// One physics step while 40 ragdolls (11 jointed bodies each, nested like a rig) drop onto
// the ground and settle among 200 static colliders. Each ragdoll set is re-made every
// 150 steps (3 s) so the measured steps stay in the settling phase. As with the game's
// ragdolls, a ragdoll's own bodies do not collide with each other (one collision group
// each); they meet the ground, the crates and the other ragdolls.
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
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsDiagnostics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

using namespace eng;

// Adds the body along with the object, because Cone and Hinge look for a Rigidbody on the direct
// parent: a bone has to be made here before its own children are jointed to it.
GameObject* Bone(GameObject* parent, const char* name, const Vec3& localPos, float mass) {
  GameObject* go = parent->CreateChild(name);
  go->GetTransform()->SetLocalPosition(localPos);
  go->AddComponent<Rigidbody>()->SetMass(mass);
  return go;
}

// The centre is in the bone's own space. Limb bones have their origin at the joint, so callers
// shift the capsule half a limb along.
void Capsule(GameObject* go, float r, float h, CapsuleCollider::Axis axis, const Vec3& centre) {
  auto* c = go->AddComponent<CapsuleCollider>();
  c->SetRadius(r);
  c->SetHeight(h);
  c->SetAxis(axis);
  c->SetCenter(centre);
}

// Joins go to its direct parent, so it needs a parent that already carries a Rigidbody. low and
// high bound the twist about axis; s1 and s2 bound the swing.
void Cone(GameObject* go, const Vec3& axis, const Vec3& swing, float low, float high, float s1, float s2) {
  auto* j = go->AddComponent<CharacterJoint>();
  j->SetConnectedBody(go->GetParent()->GetComponent<Rigidbody>());
  j->SetAxis(axis);
  j->SetSwingAxis(swing);
  j->SetTwistLimits(low, high);
  j->SetSwingLimits(s1, s2);
}

void Hinge(GameObject* go, const Vec3& axis, float min, float max) {
  auto* j = go->AddComponent<HingeJoint>();
  j->SetConnectedBody(go->GetParent()->GetComponent<Rigidbody>());
  j->SetAxis(axis);
  j->SetUseLimits(true);
  j->SetLimits(min, max);
}

// Builds from the pelvis outwards, so each parent body exists before a joint refers to it. Pelvis,
// chest and head plus four limb bones a side make 11 bodies, held by 10 joints: six cones and four
// hinges. Returns the root, which is what Respawn later destroys.
GameObject* Ragdoll(Scene& scene, const Vec3& at) {
  using A = CapsuleCollider::Axis;
  GameObject* pelvis = scene.CreateObject("pelvis");
  // A random tilt of up to 20 degrees either way keeps the ragdolls from all falling alike.
  pelvis->GetTransform()->SetPositionAndRotation(at, AngleAxis(Random::Range(-20.f, 20.f), axis::Right));
  pelvis->AddComponent<Rigidbody>()->SetMass(10.f);
  pelvis->AddComponent<BoxCollider>()->SetSize(Vec3(0.3f, 0.2f, 0.2f));
  GameObject* chest = Bone(pelvis, "spine_02", Vec3(0, 0.15f, 0), 14.f);
  auto* torso = chest->AddComponent<BoxCollider>();
  torso->SetSize(Vec3(0.35f, 0.45f, 0.2f));
  // The box reaches from about 0 to 0.445 above the chest bone, just short of the head bone at
  // 0.5.
  torso->SetCenter(Vec3(0, 0.22f, 0));
  Cone(chest, axis::Up, axis::Right, -20.f, 20.f, 30.f, 20.f);
  GameObject* head = Bone(chest, "head", Vec3(0, 0.5f, 0), 4.f);
  auto* skull = head->AddComponent<SphereCollider>();
  skull->SetRadius(0.11f);
  skull->SetCenter(Vec3(0, 0.1f, 0));
  Cone(head, axis::Up, axis::Right, -40.f, 40.f, 30.f, 30.f);
  // side mirrors the x offsets: the upper arm sits at -0.22 for the left and 0.22 for the right.
  for (const float side : {-1.f, 1.f}) {
    GameObject* upperArm = Bone(chest, side < 0 ? "upperarm_l" : "upperarm_r", Vec3(0.22f * side, 0.4f, 0), 2.f);
    Capsule(upperArm, 0.05f, 0.3f, A::X, Vec3(0.15f * side, 0, 0));
    // The twist axis follows side, so on both arms it points outwards along the limb.
    Cone(upperArm, Vec3(side, 0, 0), axis::Up, -30.f, 30.f, 70.f, 60.f);
    GameObject* lowerArm = Bone(upperArm, side < 0 ? "lowerarm_l" : "lowerarm_r", Vec3(0.3f * side, 0, 0), 1.5f);
    Capsule(lowerArm, 0.045f, 0.3f, A::X, Vec3(0.15f * side, 0, 0));
    Hinge(lowerArm, axis::Up, -120.f, 0.f);
    GameObject* thigh = Bone(pelvis, side < 0 ? "thigh_l" : "thigh_r", Vec3(0.1f * side, -0.1f, 0), 6.f);
    Capsule(thigh, 0.07f, 0.45f, A::Y, Vec3(0, -0.22f, 0));
    Cone(thigh, -axis::Up, axis::Right, -20.f, 20.f, 60.f, 30.f);
    // 0.45 down is the thigh's length, which places the knee at the thigh's lower end.
    GameObject* calf = Bone(thigh, side < 0 ? "calf_l" : "calf_r", Vec3(0, -0.45f, 0), 4.f);
    Capsule(calf, 0.06f, 0.45f, A::Y, Vec3(0, -0.22f, 0));
    Hinge(calf, axis::Right, 0.f, 120.f);
  }
  // Counts across all calls and is not reset by a respawn: the first set takes groups 1 to 40, the
  // next 41 to 80. No two ragdolls share a number, and 0 is not handed out.
  static uint32_t groups = 0;
  ++groups;
  std::vector<Rigidbody*> bodies;
  pelvis->GetComponentsInChildren<Rigidbody>(bodies);
  for (Rigidbody* rb : bodies) rb->SetCollisionGroup(groups);
  return pelvis;
}

class RagdollScene {
 public:
  RagdollScene() {
    Log::SetConsole(false);
    _engine = std::make_unique<Engine>();
    _scene = _engine->Scenes().CreateScene("Bench");
    // Seeded once. Respawns go on drawing from the same sequence, so successive sets get different
    // tilts.
    Random::SetSeed(11);
    GameObject* ground = _scene->CreateObject("Ground");
    ground->GetTransform()->SetPosition(Vec3(0, -0.5f, 0));
    ground->AddComponent<BoxCollider>()->SetSize(Vec3(200, 1, 200));
    // 199 crates and the ground make the 200 static colliders; none of them is given a Rigidbody.
    for (int i = 0; i < 199; ++i) {
      GameObject* go = _scene->CreateObject("Crate");
      go->GetTransform()->SetPositionAndRotation(Vec3(Random::Range(-40.f, 40.f), Random::Range(0.f, 3.f), Random::Range(-40.f, 40.f)),
                                                 AngleAxis(Random::Range(0.f, 360.f), axis::Up));
      go->AddComponent<BoxCollider>()->SetSize(Vec3(Random::Range(0.5f, 2.f), Random::Range(0.5f, 2.f), Random::Range(0.5f, 2.f)));
    }
  }
  // Replaces the whole set. The old ragdolls are destroyed at once, not left for a later frame, so
  // they are gone before the new ones are placed on the same spots.
  void Respawn() {
    for (GameObject* r : _ragdolls) DestroyImmediate(r);
    _ragdolls.clear();
    // Eight to a row and five rows, 2 m apart: i = 10 lands at x = -3, z = -2.
    for (int i = 0; i < 40; ++i)
      _ragdolls.push_back(Ragdoll(*_scene, Vec3(float(i % 8) * 2.f - 7.f, 1.3f, float(i / 8) * 2.f - 4.f)));
    PhysicsWorld::Get().Step(0.02f);  // joints are made on the first step
    // Reset after the step above, so the count covers only steps taken through Step.
    _steps = 0;
  }
  // Both branches advance the same world by the same 0.02 s, so the two benchmarks differ only in
  // who does the stepping.
  void Step(bool native) {
    if (native) physics_diag::NativeStep(PhysicsWorld::Get(), 0.02f);
    else PhysicsWorld::Get().Step(0.02f);
    ++_steps;
  }
  int Steps() const { return _steps; }
  int Bodies() const { return PhysicsWorld::Get().BodyCount(); }

 private:
  std::unique_ptr<Engine> _engine;
  Scene* _scene = nullptr;
  std::vector<GameObject*> _ragdolls;
  int _steps = 0;
};

// Built on the first call and then shared by both benchmarks and their repetitions. Below this
// point the plain name Scene means this function; the engine's type has to be written eng::Scene.
RagdollScene& Scene() {
  static RagdollScene scene;
  return scene;
}

// native: the same world stepped by Bullet alone, the baseline for the engine's step.
void RunSteps(benchmark::State& state, bool native) {
  RagdollScene& scene = Scene();
  // The shared scene may hold a half-settled set from an earlier run, so each run starts with a
  // fresh one.
  scene.Respawn();
  for (auto _ : state) {
    // Checked before the step, so the 151st iteration is the first to respawn. A run of 1500
    // covers ten full sets, nine of them made here with the clock stopped.
    if (scene.Steps() >= 150) {
      state.PauseTiming();
      scene.Respawn();
      state.ResumeTiming();
    }
    scene.Step(native);
  }
  state.counters["bodies"] = scene.Bodies();
}

void BM_RagdollStep(benchmark::State& state) { RunSteps(state, false); }
void BM_RagdollStepBulletOnly(benchmark::State& state) { RunSteps(state, true); }

// The iteration count is fixed at a multiple of 150 so that each run averages over whole settling
// phases. Left to the library, the count could stop partway through one and weigh early and late
// steps differently in the two benchmarks.
BENCHMARK(BM_RagdollStep)->Unit(benchmark::kMicrosecond)->Iterations(1500)->Repetitions(5);
BENCHMARK(BM_RagdollStepBulletOnly)->Unit(benchmark::kMicrosecond)->Iterations(1500)->Repetitions(5);

}  // namespace

// Budgets: CPU time per iteration, in microseconds.
namespace {
[[maybe_unused]] const bool kBudgets = bench::SetBudget("BM_RagdollStep", 1500, "BM_RagdollStepBulletOnly");
}  // namespace
