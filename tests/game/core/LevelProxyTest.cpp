/*
 * Follows the pointer LevelProxy hands out: null at first, then the state set last, and null again
 * once that state is destroyed.
 */
#include <gtest/gtest.h>

#include <memory>

#include "game/gameplay/LevelState.h"

namespace game {
namespace {

TEST(LevelProxyTest, KeepsTheLastLevelUntilItIsGone) {
  LevelProxy proxy;
  EXPECT_EQ(proxy.GetLevelState(), nullptr);
  auto first = std::make_unique<LevelState>();
  proxy.SetLevelState(first.get());
  first->HeadshotsCount = 3;
  EXPECT_EQ(proxy.GetLevelState()->HeadshotsCount, 3);
  // Destroying the state has to be enough; SetLevelState(nullptr) is not called.
  first.reset();  // the level scope ended
  EXPECT_EQ(proxy.GetLevelState(), nullptr) << "never a dangling state";
  LevelState second;
  proxy.SetLevelState(&second);
  EXPECT_EQ(proxy.GetLevelState(), &second);
}

}  // namespace
}  // namespace game
