// Soldiers built through their real scopes (AgentInstaller and EnemyInstaller) inside a
// level scope that holds the level's events and state, on a small navigation yard.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/di/Container.h"
#include "engine/di/InstallerRegistry.h"
#include "engine/di/ObjectContext.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/config/AgentConfig.h"
#include "game/config/LevelHealthConfig.h"
#include "game/gameplay/LevelEvents.h"
#include "game/gameplay/LevelState.h"
#include "game/units/AgentAnimator.h"
#include "game/units/AgentColliders.h"
#include "game/units/AgentFacade.h"
#include "game/units/AgentInstaller.h"
#include "game/units/AgentMaterial.h"
#include "game/units/AgentMover.h"
#include "game/units/AgentState.h"
#include "game/units/BanditAi.h"
#include "game/units/EnemyInstaller.h"
#include "game/units/IAgentRagdoll.h"
#include "game/units/IBanditFacade.h"
#include "game/units/UnitHealth.h"
#include "game/units/UnitSettings.h"
#include "tests/engine/nav/NavTestLevel.h"

namespace game::test {

// A soldier whose every hit is plain damage, passive until its wave comes.
class TestAgent final : public AgentFacade, public virtual IBanditFacade {
 public:
  void TakeDamage(const eng::RaycastHit&, int damage) override { Health().TakeDamage(damage); }
  void TakeExplodeDamage(const eng::Vec3&, int damage, float, float) override { Health().TakeDamage(damage); }
  bool IsPassive() const override { return Passive; }
  void Kill() override { Health().Die(); }
  void SetAggressive() override {
    Passive = false;
    ++AggressiveCalls;
  }
  bool Passive = true;
  int AggressiveCalls = 0;
};

// Lets the body go as the real ragdoll does: navigation off for good.
class FakeRagdoll final : public eng::Component, public eng::IInjectable, public IAgentRagdoll {
 public:
  void Inject(eng::Injector& in) override { _agent = in.Get<eng::NavMeshAgent>(); }
  void ThrowRagdoll(const eng::Vec3&, float) override { EnableRagdoll(); }
  void AddUpForce(float) override {}
  void AddVelocity(const eng::Vec3&) override {}
  void EnableRagdoll() override {
    _isRagdoll = true;
    _agent->SetEnabled(false);
  }
  void AddRandomVelocity(const eng::Vec3&) override {}
  void SetVelocityZero() override {}
  bool IsRagdoll() const override { return _isRagdoll; }

 private:
  eng::NavMeshAgent* _agent = nullptr;
  bool _isRagdoll = false;
};

class UnitWorldTest : public eng::test::NavWorldTest {
 protected:
  void SetUp() override {
    NavWorldTest::SetUp();
    registry.Register<AgentInstaller>("AgentInstaller");
    agentConfig.MotionSpeedWalk = 2.f;
    agentConfig.MotionSpeedRun = 4.f;
    agentConfig.StopDist = 1.f;
    agentConfig.AlmostStopEpsilon = 1.5f;
    agentConfig.OnHitShootBan = 0.3f;
    agentConfig.OnHitMoveBan = 0.5f;
    healthConfig.EnemyHealth = {20};
    level.SetScene(&world.GetScene());
    level.SetInstallerRegistry(&registry);
  }
  void TearDown() override {
    level.Dispose();
    outer.Dispose();
  }
  // What the outer scopes hold for the level: by default the agents' records.
  virtual void InstallOuter() {
    outer.BindInstance(agentConfig);
    outer.BindInstance(healthConfig);
  }
  // What the level scope holds besides the units: by default only its events and state.
  virtual void InstallLevel() {
    level.BindInstance(levelEvents);
    level.BindInstance(levelState);
  }

  // A soldier with two body meshes and a collider; ask for all before StartLevel.
  TestAgent* AddSoldier(const eng::Vec3& at, bool dontCount = false, int overrideHp = 0) {
    eng::GameObject* go = world.Create("Soldier");
    go->GetTransform()->SetPosition(at);
    go->AddComponent<eng::ObjectContext>()->SetInstallers({"AgentInstaller"});
    auto* installer = go->AddComponent<EnemyInstaller>();
    installer->EnemyType = EEnemyType::None;
    installer->EnemyWeaponConfig.Record = soldierWeapons;
    auto* agent = go->AddComponent<TestAgent>();
    agent->SetDontCountMe(dontCount);
    auto* settings = go->AddComponent<UnitSettings>();
    settings->OverrideHealth = overrideHp > 0;
    settings->Health = overrideHp;
    go->AddComponent<eng::NavMeshAgent>();
    go->AddComponent<eng::Animator>();
    go->AddComponent<AgentAnimator>();
    go->AddComponent<AgentMaterial>();
    go->AddComponent<FakeRagdoll>();
    go->AddComponent<BanditAi>();
    go->CreateChild("Torso")->AddComponent<eng::MeshRenderer>()->SetPrimitive(eng::PrimitiveType::Box);
    go->CreateChild("Legs")->AddComponent<eng::MeshRenderer>()->SetPrimitive(eng::PrimitiveType::Box);
    go->AddComponent<eng::BoxCollider>();
    return agent;
  }
  void StartLevel() {
    InstallOuter();
    outer.Start();
    InstallLevel();
    level.Start();
    world.Step();
  }
  template <class T>
  static T* Of(TestAgent* agent) {
    return agent->GetGameObject()->GetComponent<eng::ObjectContext>()->Scope()->Resolve<T>();
  }

  eng::InstallerRegistry registry;
  AgentConfig agentConfig;
  LevelHealthConfig healthConfig;
  // How every test soldier shoots (its installer binds it as a scene's record would be).
  std::shared_ptr<EnemyWeaponConfig> soldierWeapons = std::make_shared<EnemyWeaponConfig>();
  LevelEvents levelEvents;
  LevelState levelState;
  eng::Container outer{"Outer"};  // what the project and main scopes would hold
  eng::Container level{"Level", &outer};
};

}  // namespace game::test
