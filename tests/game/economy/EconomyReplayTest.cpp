// Plays the shipped campaign as a player who never pays real money: each win pays the
// level's reward and one headshot, and before each level the player buys the proposed
// part for as long as the money lasts. No level may expect more than that player has.
#include <gtest/gtest.h>

#include "engine/assets/ContentError.h"
#include "game/config/ConfigLoader.h"
#include "game/config/RootConfig.h"
#include "game/economy/GcProposals.h"
#include "game/economy/GcUpgrades.h"
#include "tests/game/economy/EconomyFakes.h"

namespace game::test {
namespace {

class EconomyReplayTest : public ::testing::TestWithParam<bool> {};

TEST_P(EconomyReplayTest, EveryLevelsRequirementsAreMetWhenItIsPlayed) {
  RootConfig root;
  std::vector<eng::ContentError> errors;
  ASSERT_TRUE(ConfigLoader::LoadRoot(std::string(LONGSHOT_CONTENT_DIR) + "/config", root, errors)) << eng::JoinErrors(errors);
  LevelsConfig& levels = GetParam() ? *root.Levels_v1_3.Record : *root.Levels_v1_1.Record;
  ASSERT_EQ(levels.Count(), 20);

  CallLog log;
  FakeProfileManager profile;
  FakeScenesManager scenes(log, profile, levels);
  eng::Container scope("project");
  scope.Install([&](eng::Container& c) {
    c.BindInstance<IGameProfileManager>(profile);
    c.BindInstance<IScenesManager>(scenes);
    c.BindInstance(*root.Weapons.Record);
    c.BindInstance(*root.Balance.Record);
    c.BindInstance(levels);
    c.Bind<GcUpgrades>().As<IGcUpgrades>();
    c.Bind<GcProposals>().As<IGcProposals>();
  });
  scope.Start();
  IGcUpgrades& up = *scope.Resolve<IGcUpgrades>();
  IGcProposals& proposals = *scope.Resolve<IGcProposals>();
  const EWeapon rifle = profile.Profile().CurrentWeapon.Value();
  const BalanceConfig& balance = *root.Balance;

  int spent = 0, earned = 0, requirementsSeen = 0;
  for (int number = 1; number <= 20; ++number) {
    SCOPED_TRACE("level " + std::to_string(number));
    profile.Profile().LevelNumber.SetValue(number);
    for (EPart part = proposals.GetProposedPart(rifle); part != EPart::None; part = proposals.GetProposedPart(rifle)) {
      const int price = up.GetNextPrice(rifle, part);
      if (!up.Buy(rifle, part)) break;  // not enough money yet
      spent += price;
    }
    const LevelData& level = *levels.LevelFor(number);
    requirementsSeen += static_cast<int>(level.Requirements.size());
    for (const LevelRequirementsData& r : level.Requirements)
      EXPECT_FALSE(proposals.IsProposedUpgrade(rifle, r.Upgrade))
          << "stat " << static_cast<int>(r.Upgrade) << " expected " << r.Value << ", rifle has " << up.GetCurValue(rifle, r.Upgrade)
          << " with " << profile.Profile().Money.Value() << " left";
    const int reward = balance.LevelRewards.at(static_cast<size_t>(FoldLevelIndex(number, levels.Count()))) + balance.HeadshotBonus;
    profile.Profile().Money.SetValue(profile.Profile().Money.Value() + reward);
    earned += reward;
  }
  EXPECT_GT(requirementsSeen, 20) << "the campaign asks for upgrades";
  EXPECT_GT(spent, earned / 2) << "requirements push the player to spend most of what the levels pay";
  EXPECT_EQ(profile.Profile().Money.Value(), earned - spent);
  EXPECT_GE(earned - spent, balance.WeaponsPrice.at(EWeapon::SkylerS2)) << "and leave enough for the next rifle by the end";
}

INSTANTIATE_TEST_SUITE_P(BothLevelLists, EconomyReplayTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? std::string("v1_3") : std::string("v1_1"); });

}  // namespace
}  // namespace game::test
