/*
 * Checks that an enemy's kind decides its brain, first in the plain mapping and then through a
 * real container. The second test registers fake brain factories, builds an enemy object with its
 * own child scope for each kind, and lets the installer fill that scope. After the scope starts,
 * the kind, the health and the brain are resolved from it and compared. The factories live in a
 * static table that outlasts the test, so they are removed at the end.
 */
#include <gtest/gtest.h>

#include "engine/di/Container.h"
#include "game/config/AgentConfig.h"
#include "game/config/LevelHealthConfig.h"
#include "game/gameplay/LevelState.h"
#include "game/units/AgentState.h"
#include "game/units/BanditAi.h"
#include "game/gameplay/LevelEvents.h"
#include "game/units/EnemyInstaller.h"
#include "game/units/IUnitFacade.h"
#include "game/units/UnitHealth.h"
#include "game/units/UnitSettings.h"
#include "tests/support/TestWorld.h"

namespace game {
namespace {

using eng::test::WorldTest;

// A common base for the fakes, so the test can resolve whichever brain was bound and ask it for
// its kind.
struct IEnemyBrainBase {
  virtual ~IEnemyBrainBase() = default;
  virtual EEnemyBrain Kind() const = 0;
};
// The least a unit can be for the scope to start. The health pointer is null until the test fills
// it in, so Health must not be called before that.
struct StubUnit : IUnitFacade {
  bool IsActive() const override { return true; }
  int MissionGoalIndex() const override { return 0; }
  bool DontCountMe() const override { return false; }
  UnitHealth& Health() const override { return *health; }
  void TakeDamage(const eng::RaycastHit&, int) override {}
  UnitHealth* health = nullptr;
};

// Each kind becomes a type of its own, so a brain bound from the wrong factory would report the
// wrong kind.
template <EEnemyBrain K>
struct FakeBrain : IEnemyBrainBase {
  EEnemyBrain Kind() const override { return K; }
};

TEST(EnemyBrainTest, KindPicksTheBrain) {
  // Pilot shares the brain of Simple, and a number outside the enum, such as 42, falls back to
  // None.
  struct Case {
    EEnemyType type;
    EEnemyBrain brain;
  } cases[] = {{EEnemyType::None, EEnemyBrain::None},        {EEnemyType::Simple, EEnemyBrain::EnemyBrain},
               {EEnemyType::Boss, EEnemyBrain::BossBrain},   {EEnemyType::CaseWorker, EEnemyBrain::CaseWorkerBrain},
               {EEnemyType::Pilot, EEnemyBrain::EnemyBrain}, {EEnemyType::Runner, EEnemyBrain::RunnerBrain},
               {EEnemyType::Operator, EEnemyBrain::OperatorBrain}, {static_cast<EEnemyType>(42), EEnemyBrain::None}};
  for (const auto& c : cases) EXPECT_EQ(BrainFor(c.type), c.brain) << static_cast<int>(c.type);
}

TEST_F(WorldTest, InstallerBindsTheKindAndItsBrainOrNone) {
  EnemyBrains::Set(EEnemyBrain::EnemyBrain, [](eng::Container& c) { c.Bind<FakeBrain<EEnemyBrain::EnemyBrain>>().As<IEnemyBrainBase>(); });
  EnemyBrains::Set(EEnemyBrain::BossBrain, [](eng::Container& c) { c.Bind<FakeBrain<EEnemyBrain::BossBrain>>().As<IEnemyBrainBase>(); });
  struct Case {
    EEnemyType type;
    EEnemyBrain expect;
  } cases[] = {{EEnemyType::Pilot, EEnemyBrain::EnemyBrain}, {EEnemyType::Boss, EEnemyBrain::BossBrain}, {EEnemyType::None, EEnemyBrain::None}};
  LevelEvents events;
  // The settings component overrides nothing, so this 5 is the health the soldier is expected to
  // start with.
  LevelHealthConfig health{{5}};
  AgentConfig agentConfig;
  LevelState levelState;
  for (const auto& c : cases) {
    eng::GameObject* obj = world.Create("Enemy");
    auto* installer = obj->AddComponent<EnemyInstaller>();
    obj->AddComponent<UnitSettings>();
    obj->AddComponent<BanditAi>();
    installer->EnemyType = c.type;
    installer->EnemyWeaponConfig.Record = std::make_shared<EnemyWeaponConfig>();
    eng::Container level("Level");
    level.BindInstance(events);
    level.BindInstance(health);
    level.Start();
    eng::Container& scope = level.CreateChild("Enemy");
    scope.SetRootObject(obj);
    StubUnit unit;
    // What the attack machine (made at start) reaches for, without a body.
    scope.Install([&](eng::Container& s) {
      s.BindInstance<IUnitFacade>(unit);
      s.BindInstance(agentConfig);
      s.BindInstance(levelState);
      s.BindInstance(*obj->GetTransform());
      s.Bind<AgentState>();
    });
    scope.Install(*installer);
    scope.Start();
    EXPECT_EQ(*scope.Resolve<EEnemyType>(), c.type);
    // Every soldier's health is there, started, and confirms its death by itself.
    UnitHealth* hp = scope.Resolve<UnitHealth>();
    unit.health = hp;
    EXPECT_EQ(hp->HpCur.Value(), 5);
    hp->Die();
    EXPECT_TRUE(hp->Affirmed.Value());
    // TryResolve returns null when nothing is bound, which is the expected result for None.
    IEnemyBrainBase* brain = scope.TryResolve<IEnemyBrainBase>();
    if (c.expect == EEnemyBrain::None) {
      EXPECT_EQ(brain, nullptr) << "no brain for None";
    } else {
      ASSERT_NE(brain, nullptr);
      EXPECT_EQ(brain->Kind(), c.expect);
    }
    // The stub unit was declared after the container and so is destroyed before it. Disposing here
    // ends the scope while everything bound by reference still exists.
    level.Dispose();
  }
  EnemyBrains::Set(EEnemyBrain::EnemyBrain, nullptr);
  EnemyBrains::Set(EEnemyBrain::BossBrain, nullptr);
}

}  // namespace
}  // namespace game
