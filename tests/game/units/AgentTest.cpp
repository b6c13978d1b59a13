/*
 * Drives a soldier through its own calls and state commands in a stepped world, then reads the
 * result from the engine components: navigation speed, animator speed, materials and colliders.
 * Each test adds its soldiers and calls StartLevel before acting on them, since parts such as the
 * ragdoll are only built then. Timed behaviour is waited for with a step limit, so a change that
 * never comes fails the test instead of hanging it.
 */
#include <algorithm>

#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/Rig.h"
#include "engine/ik/Ragdoll.h"
#include "tests/game/units/UnitFixture.h"

namespace game {
namespace {

using test::TestAgent;
using test::UnitWorldTest;

TEST_F(UnitWorldTest, HitsBanFiringAndMovingAndEachHitStartsTheWaitAgain) {
  TestAgent* soldier = AddSoldier(eng::Vec3(-10.f, 0.f, 8.f));
  StartLevel();
  AgentState& state = soldier->State();
  auto* nav = soldier->GetGameObject()->GetComponent<eng::NavMeshAgent>();
  soldier->Go(eng::Vec3(10.f, 0.f, 8.f), true);
  EXPECT_FLOAT_EQ(nav->GetSpeed(), 4.f);
  const double start = eng::Time::TimeSinceStart();
  for (int i = 0; i < 3; ++i) {
    // Hits come at 0, 0.1 and 0.2 s. Were the wait not restarted, the 0.3 s firing ban would run
    // out from the first hit, just as this loop ends.
    state.OnHit.Execute();
    EXPECT_TRUE(state.MoveBan().Value());
    EXPECT_TRUE(state.ShootBan().Value());
    EXPECT_EQ(nav->GetSpeed(), 0.f) << "held still while banned";
    world.Step(6);  // 0.1 s
  }
  // The loop steps once more after its third hit, so the clock already reads about start + 0.3
  // here, while the last hit was at start + 0.2.
  const double lastHit = start + 0.2;
  ASSERT_TRUE(world.StepUntil([&] { return !state.ShootBan().Value(); }, 120));
  // Two frames of slack, as a ban can only be seen to end on a frame.
  EXPECT_NEAR(eng::Time::TimeSinceStart() - lastHit, 0.3, 2 * world.Dt());
  // The bans have separate lengths, 0.3 s for firing and 0.5 s for moving, so the soldier may
  // shoot again while it is still held in place.
  EXPECT_TRUE(state.MoveBan().Value());
  ASSERT_TRUE(world.StepUntil([&] { return !state.MoveBan().Value(); }, 120));
  EXPECT_NEAR(eng::Time::TimeSinceStart() - lastHit, 0.5, 2 * world.Dt());
  EXPECT_FLOAT_EQ(nav->GetSpeed(), 4.f) << "the run's speed is back";
}

TEST_F(UnitWorldTest, AShortWalkStopsInItsSecondFrameAndARunWarnsOnceBeforeItEnds) {
  TestAgent* soldier = AddSoldier(eng::Vec3(-10.f, 0.f, 8.f));
  StartLevel();
  AgentState& state = soldier->State();
  int almost = 0;
  auto sub = state.OnAlmostStop.Subscribe([&](const eng::Unit&) { ++almost; });
  soldier->Go(eng::Vec3(-9.5f, 0.f, 8.f), false);  // within StopDist
  // Go raises IsMoving at once, without waiting for a frame, even when the goal is already near
  // enough to stop.
  EXPECT_TRUE(state.IsMoving.Value());
  world.Step();
  EXPECT_TRUE(state.IsMoving.Value()) << "not in the frame of the Go";
  world.Step();
  EXPECT_FALSE(state.IsMoving.Value());
  // A walk never warns.
  soldier->Go(eng::Vec3(-4.f, 0.f, 8.f), false);
  ASSERT_TRUE(world.StepUntil([&] { return !state.IsMoving.Value(); }, 600));
  EXPECT_EQ(almost, 0);
  // A run warns once, then ends when its path is used up.
  const eng::Vec3 goal(4.f, 0.f, 8.f);
  soldier->Go(goal, true);
  // The walks left the count at 0, so a count of 1 can only come from this run, and it must come
  // while the soldier is still moving.
  ASSERT_TRUE(world.StepUntil([&] { return almost == 1; }, 600));
  EXPECT_TRUE(state.IsMoving.Value());
  ASSERT_TRUE(world.StepUntil([&] { return !state.IsMoving.Value(); }, 600));
  EXPECT_EQ(almost, 1);
  // The bound is the distance of the first short walk, which counted as arrived without covering
  // it; a run may not stop that early.
  EXPECT_LT(glm::distance(Of<IAgentMover>(soldier)->Position(), goal), 0.5f) << "runs go all the way";
  sub->Dispose();
}

// The three soldiers differ in when the body is let go: never, during the freeze, or before it.
// Only the first may have its navigation back after the thaw.
TEST_F(UnitWorldTest, AThawRestartsOnlyWhatTheFreezeStopped) {
  TestAgent* standing = AddSoldier(eng::Vec3(-10.f, 0.f, 8.f));
  TestAgent* victim = AddSoldier(eng::Vec3(-10.f, 0.f, -8.f));
  TestAgent* corpse = AddSoldier(eng::Vec3(10.f, 0.f, -8.f));
  StartLevel();
  auto nav = [](TestAgent* a) { return a->GetGameObject()->GetComponent<eng::NavMeshAgent>(); };
  auto anim = [](TestAgent* a) { return a->GetGameObject()->GetComponent<eng::Animator>(); };
  corpse->EnableRagdoll();  // let go before the bullet camera's freeze
  // For the corpse, navigation is already off when the freeze comes, so the freeze has nothing to
  // stop and must not note it as something to restart.
  for (TestAgent* a : {standing, victim, corpse}) a->SetFreeze(true);
  EXPECT_FALSE(nav(standing)->IsEnabled());
  EXPECT_EQ(anim(standing)->GetSpeed(), 0.f);
  victim->EnableRagdoll();  // killed by the frozen bullet's hit
  for (TestAgent* a : {standing, victim, corpse}) a->SetFreeze(false);
  EXPECT_TRUE(nav(standing)->IsEnabled());
  // The speed of a soldier that was given no Go; a run would read 4, as in the hit test.
  EXPECT_FLOAT_EQ(nav(standing)->GetSpeed(), 2.f);
  EXPECT_EQ(anim(standing)->GetSpeed(), 1.f);
  EXPECT_FALSE(nav(victim)->IsEnabled()) << "a body let go while frozen keeps its navigation off";
  EXPECT_FALSE(nav(corpse)->IsEnabled()) << "the freeze never stopped it, so the thaw leaves it";
}

TEST_F(UnitWorldTest, SkinSwapCoversEveryMeshOfTheBody) {
  TestAgent* soldier = AddSoldier(eng::Vec3(-10.f, 0.f, 8.f));
  StartLevel();
  std::vector<eng::MeshRenderer*> renderers;
  soldier->GetGameObject()->GetComponentsInChildren<eng::MeshRenderer>(renderers, true);
  ASSERT_EQ(renderers.size(), 2u);
  std::vector<std::shared_ptr<eng::Material>> defaults;
  // Kept in step with renderers, index by index, because the reset is checked mesh by mesh.
  for (auto* r : renderers) defaults.push_back(r->GetMaterial());
  // A mesh built after the agent's components (a model's parts) is part of the body too.
  auto* late = soldier->GetGameObject()->CreateChild("Model Part")->AddComponent<eng::MeshRenderer>();
  renderers.push_back(late);
  defaults.push_back(late->GetMaterial());
  auto thermal = std::make_shared<eng::Material>();
  soldier->SetMaterial(thermal);
  // The late mesh is included, so a list of renderers gathered once at the start would not be
  // enough for SetMaterial.
  for (auto* r : renderers) EXPECT_EQ(r->GetMaterial(), thermal);
  soldier->ResetMaterial();
  for (size_t i = 0; i < renderers.size(); ++i) EXPECT_EQ(renderers[i]->GetMaterial(), defaults[i]);
}

TEST_F(UnitWorldTest, TheColliderListIncludesTheRagdollsBodiesMadeAfterTheScopeWasWired) {
  auto& lib = world.GetEngine().GetSubsystem<eng::AnimationLibrary>();
  lib.SetRoot(LONGSHOT_CONTENT_DIR);
  TestAgent* soldier = AddSoldier(eng::Vec3(-10.f, 0.f, 8.f));
  // The rig's bones must be in place before StartLevel, when the ragdoll builds its bodies on
  // them. By then AddSoldier has already wired the scope, which is the order this test is about.
  eng::InstantiateRig(*lib.GetRig("humanoid"), *soldier->GetGameObject());
  auto* ragdoll = soldier->GetGameObject()->AddComponent<eng::Ragdoll>();  // builds when it starts
  StartLevel();
  ASSERT_TRUE(ragdoll->IsBuilt());
  size_t ragdollColliders = 0;
  // Each part has one main collider plus any attached ones; a part with two attached adds 3.
  for (size_t i = 0; i < ragdoll->PartCount(); ++i) ragdollColliders += 1 + ragdoll->GetPart(i).AttachedColliders.size();
  ASSERT_GT(ragdollColliders, 5u);
  const std::vector<eng::Collider*> all = Of<AgentColliders>(soldier)->All();
  // An exact count catches a collider listed twice as well as one left out; the pelvis check below
  // then shows that the entries really are the ragdoll's.
  EXPECT_EQ(all.size(), 1 + ragdollColliders) << "the body's own collider and every ragdoll collider";
  const eng::Collider* pelvis = ragdoll->GetPart(0).Collider.Get();
  EXPECT_NE(std::find(all.begin(), all.end(), pelvis), all.end());
}

}  // namespace
}  // namespace game
