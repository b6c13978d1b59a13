#include <gtest/gtest.h>

#include "engine/di/Container.h"
#include "game/units/EnemyInstaller.h"
#include "tests/support/TestWorld.h"

namespace game {
namespace {

using eng::test::WorldTest;

struct IEnemyBrainBase {
  virtual ~IEnemyBrainBase() = default;
  virtual EEnemyBrain Kind() const = 0;
};
template <EEnemyBrain K>
struct FakeBrain : IEnemyBrainBase {
  EEnemyBrain Kind() const override { return K; }
};

TEST(EnemyBrainTest, KindPicksTheBrain) {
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
  for (const auto& c : cases) {
    auto* installer = world.Create("Enemy")->AddComponent<EnemyInstaller>();
    installer->EnemyType = c.type;
    eng::Container scope("Enemy");
    scope.Install(*installer);
    scope.Start();
    EXPECT_EQ(*scope.Resolve<EEnemyType>(), c.type);
    IEnemyBrainBase* brain = scope.TryResolve<IEnemyBrainBase>();
    if (c.expect == EEnemyBrain::None) {
      EXPECT_EQ(brain, nullptr) << "no brain for None";
    } else {
      ASSERT_NE(brain, nullptr);
      EXPECT_EQ(brain->Kind(), c.expect);
    }
    scope.Dispose();
  }
  EnemyBrains::Set(EEnemyBrain::EnemyBrain, nullptr);
  EnemyBrains::Set(EEnemyBrain::BossBrain, nullptr);
}

}  // namespace
}  // namespace game
