// A humanoid from the content rig standing on a ground box, with a ragdoll built from it,
// and a stand-in animator that rewrites a few bones every frame as a clip would.
#pragma once

#include <cmath>

#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/Rig.h"
#include "engine/anim/RigBones.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ik/ActiveRagdoll.h"
#include "engine/ik/Ragdoll.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/TestWorld.h"

namespace eng::test {

inline bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
inline bool Finite(const Quat& q) { return std::isfinite(q.w) && std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z); }

// Sways the pelvis sideways and swings the left arm, rewriting them every frame.
struct SwayAnimation final : Component {
  float Amplitude = 0.1f;    // metres of pelvis sway
  float ArmDegrees = 40.f;   // arm swing
  Transform* Pelvis = nullptr;
  Transform* Arm = nullptr;
  float T = 0.f;
  void OnUpdate() override {
    T += Time::DeltaTime();
    if (Pelvis) Pelvis->SetLocalPose({Amplitude * std::sin(2.f * T), 0.95f, 0.f}, Quat(1, 0, 0, 0));
    if (Arm) Arm->SetLocalRotation(AngleAxis(ArmDegrees * std::sin(3.f * T), axis::Right));
  }
};

class RagdollTest : public ::testing::Test {
 protected:
  static constexpr float kStep = 0.02f;
  TestWorld world{kStep};  // one physics step per frame

  RagdollTest() {
    auto& lib = world.GetEngine().GetSubsystem<AnimationLibrary>();
    lib.SetRoot(LONGSHOT_CONTENT_DIR);
    rig = lib.GetRig("humanoid");
  }

  GameObject* Ground() {
    GameObject* g = world.Create("Ground");
    g->GetTransform()->SetPosition({0, -0.5f, 0});
    g->AddComponent<BoxCollider>()->SetSize({40, 1, 40});
    return g;
  }

  // A character at `at` with its ragdoll built in the rest pose.
  Ragdoll* Character(const Vec3& at = Vec3(0.f), bool animated = false, const char* name = "Soldier") {
    GameObject* c = world.Create(name);
    c->GetTransform()->SetPosition(at);
    InstantiateRig(*rig, *c);
    bones = c->GetComponent<RigBones>();
    auto* r = c->AddComponent<Ragdoll>();
    EXPECT_TRUE(r->Build());
    if (animated) {
      anim = c->AddComponent<SwayAnimation>();
      anim->Pelvis = bones->FindBone("pelvis");
      anim->Arm = bones->FindBone("upperarm_l");
    }
    return r;
  }

  RigPtr rig;
  RigBones* bones = nullptr;
  SwayAnimation* anim = nullptr;
};

}  // namespace eng::test
