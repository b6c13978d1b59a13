// Scene checks of the soldiers: a patrolling soldier without a route is named by scene and
// object.
#include <gtest/gtest.h>

#include "game/units/BanditAi.h"
#include "game/units/EnemyInstaller.h"
#include "game/units/SoldierChecks.h"
#include "tests/support/TestWorld.h"

namespace game {
namespace {

using SoldierChecksTest = eng::test::WorldTest;

TEST_F(SoldierChecksTest, APatrollingSoldierWithoutPointsIsASceneError) {
  eng::GameObject* yard = world.Create("Yard");
  // The soldiers differ only in start state and type, so those two settings explain which of them
  // get reported.
  auto soldier = [&](const char* name, EEnemyState start, EEnemyType type) {
    eng::GameObject* go = yard->CreateChild(name);
    go->AddComponent<EnemyInstaller>()->EnemyType = type;
    auto* ai = go->AddComponent<BanditAi>();
    ai->StartState = start;
    return ai;
  };
  soldier("Walker", EEnemyState::Patrol, EEnemyType::Simple);
  soldier("Sentry", EEnemyState::Idle, EEnemyType::Simple);
  // This one starts Idle like the sentry yet is expected in the errors, so for this type the start
  // state does not decide.
  soldier("Operator", EEnemyState::Idle, EEnemyType::Operator);
  BanditAi* routed = soldier("Routed", EEnemyState::Patrol, EEnemyType::Simple);
  // The first entry is valid and the second null, so the message has to carry index 1.
  routed->PatrolPoints = {yard->GetTransform(), nullptr};
  const auto errors = CheckSoldiers(world.GetScene());
  // An assert, since the lines below index into the list. The order is that of creation, with the
  // sentry adding nothing.
  ASSERT_EQ(errors.size(), 3u) << eng::JoinErrors(errors);
  EXPECT_EQ(errors[0].ToString(), "Test: Yard/Walker: BanditAi.PatrolPoints: a soldier that patrols needs patrol points");
  EXPECT_EQ(errors[1].Path, "Yard/Operator");
  EXPECT_EQ(errors[2].ToString(), "Test: Yard/Routed: BanditAi.PatrolPoints[1]: no such object");
}

}  // namespace
}  // namespace game
