// Plays the shipped campaign as a player who never pays real money: each win pays the
// level's reward (and one headshot, or none for the poorest player), and before each level
// the player buys the proposed part for as long as the money lasts. No level may expect
// more than that player has, nor put a target beyond that player's rifle.
#include <gtest/gtest.h>

#include "engine/assets/ContentError.h"
#include "game/config/ConfigLoader.h"
#include "game/config/RootConfig.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/PrefabLibrary.h"
#include "game/config/LevelWinnability.h"
#include "game/core/GameComponents.h"

namespace game::test {
namespace {

class EconomyReplayTest : public ::testing::TestWithParam<bool> {};

TEST_P(EconomyReplayTest, EveryLevelsRequirementsAreMetWhenItIsPlayed) {
  RootConfig root;
  std::vector<eng::ContentError> errors;
  ASSERT_TRUE(ConfigLoader::LoadRoot(std::string(LONGSHOT_CONTENT_DIR) + "/config", root, errors)) << eng::JoinErrors(errors);
  const LevelsConfig& levels = GetParam() ? *root.Levels_v1_3.Record : *root.Levels_v1_1.Record;
  ASSERT_EQ(levels.Count(), 20);
  const BalanceConfig& balance = *root.Balance;

  const std::vector<CampaignLevel> campaign = ReplayCampaign(root, levels, 1);
  ASSERT_EQ(campaign.size(), 20u);
  int spent = 0, earned = 0, requirementsSeen = 0;
  for (const CampaignLevel& level : campaign) {
    SCOPED_TRACE("level " + std::to_string(level.LevelNumber));
    requirementsSeen += static_cast<int>(levels.LevelFor(level.LevelNumber)->Requirements.size());
    for (const LevelRequirementsData& r : level.Unmet)
      ADD_FAILURE() << "stat " << static_cast<int>(r.Upgrade) << " expected " << r.Value << " with " << level.MoneyLeft << " left";
    spent += level.Spent;
    EXPECT_EQ(level.MoneyLeft, earned - spent) << "every purchase is paid from what the levels before paid";
    earned += balance.LevelRewards.at(static_cast<size_t>(FoldLevelIndex(level.LevelNumber, levels.Count()))) + balance.HeadshotBonus;
  }
  EXPECT_GT(requirementsSeen, 20) << "the campaign asks for upgrades";
  EXPECT_GT(spent, earned / 2) << "requirements push the player to spend most of what the levels pay";
  EXPECT_GE(earned - spent, balance.WeaponsPrice.at(EWeapon::SkylerS2)) << "and leave enough for the next rifle by the end";
}

// The rifle the advice leads to, level by level; below, the content validator's own check
// of the shipped scenes against it.
TEST_P(EconomyReplayTest, TheRifleTheAdviceLeadsToGainsRangeOverTheCampaign) {
  RootConfig root;
  std::vector<eng::ContentError> errors;
  ASSERT_TRUE(ConfigLoader::LoadRoot(std::string(LONGSHOT_CONTENT_DIR) + "/config", root, errors)) << eng::JoinErrors(errors);
  const LevelsConfig& levels = GetParam() ? *root.Levels_v1_3.Record : *root.Levels_v1_1.Record;
  const std::vector<CampaignLevel> poorest = ReplayCampaign(root, levels, 0);
  ASSERT_EQ(poorest.size(), 20u);
  float lastRange = 0.f;
  for (const CampaignLevel& level : poorest) {
    if (level.Weapon == EWeapon::M16) continue;  // lent for its levels, never upgraded
    EXPECT_GE(level.Range, lastRange) << "level " << level.LevelNumber << ": bought range is never lost";
    lastRange = level.Range;
  }
  EXPECT_GT(lastRange, poorest.front().Range) << "the advice buys range before the far levels";
}

TEST(EconomyLevelsTest, EveryTargetIsWithinReachInSightAndOnTheMeshForThePoorestPlayer) {
  RootConfig root;
  std::vector<eng::ContentError> errors;
  ASSERT_TRUE(ConfigLoader::LoadRoot(std::string(LONGSHOT_CONTENT_DIR) + "/config", root, errors)) << eng::JoinErrors(errors);
  eng::ComponentRegistry registry;
  RegisterEveryComponent(registry);
  eng::PrefabLibrary prefabs(LONGSHOT_CONTENT_DIR, registry);
  std::vector<eng::ContentError> unwinnable;
  CheckLevelsWinnable(root, LONGSHOT_CONTENT_DIR, registry, prefabs, unwinnable);
  EXPECT_TRUE(unwinnable.empty()) << eng::JoinErrors(unwinnable);
}

INSTANTIATE_TEST_SUITE_P(BothLevelLists, EconomyReplayTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? std::string("v1_3") : std::string("v1_1"); });

}  // namespace
}  // namespace game::test
