/*
 * Follows a player along a track of three unlocks at levels 5, 10 and 15, checking which step is
 * next, how far along it the player is and what giving it does. The position comes from the level
 * number at each query, so a test sets the number and simply asks again. A bonus gun changes the
 * sum: the last step is then next, counted from the level of the purchase.
 */
#include <gtest/gtest.h>

#include "game/economy/GcUnlocks.h"
#include "tests/game/economy/EconomyFakes.h"

namespace game::test {
namespace {

class UnlocksTest : public ::testing::Test {
 protected:
  UnlocksTest() {
    track.Unlocks = {{EUnlock::Optics, 5, "Optics", "", ""}, {EUnlock::Gun, 10, "Gun", "", ""}, {EUnlock::GunSkin1, 15, "Skin", "", ""}};
    scope.Install([this](eng::Container& c) {
      c.BindInstance<IGameProfileManager>(profile);
      c.BindInstance(track);
      c.Bind<GcUnlocks>().As<IGcUnlocks>();
    });
    scope.Start();
    unlocks = scope.Resolve<IGcUnlocks>();
  }
  FakeProfileManager profile;
  UnlocksConfig track;
  eng::Container scope{"project"};
  IGcUnlocks* unlocks = nullptr;
};

TEST_F(UnlocksTest, TrackPositionFollowsTheLevelNumber) {
  // Progress is (level - prevLevel) / (step - prevLevel), capped at 1: level 6 gives (6 - 5) / (10
  // - 5) = 0.2. A step stays next on its own level and gives way one level later.
  const struct {
    int level;
    EUnlock next;
    int index;
    int prevLevel;
    float progress;
    bool reached;
  } cases[] = {
      {3, EUnlock::Optics, 0, 0, 0.6f, false},  {5, EUnlock::Optics, 0, 0, 1.f, true},
      {6, EUnlock::Gun, 1, 5, 0.2f, false},     {10, EUnlock::Gun, 1, 5, 1.f, true},
      {15, EUnlock::GunSkin1, 2, 10, 1.f, false},  // the last entry is never "reached"
      {16, EUnlock::GunSkin1, 2, 10, 1.f, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    profile.Profile().LevelNumber.SetValue(c.level);
    EXPECT_EQ(unlocks->GetNextUnlock(), c.next);
    EXPECT_EQ(unlocks->GetNextUnlockIndex(), c.index);
    EXPECT_EQ(unlocks->GetPrevUnlockData().LevelToReach, c.prevLevel);
    EXPECT_NEAR(unlocks->GetNextUnlockProgress(), c.progress, 1e-6f);
    EXPECT_EQ(unlocks->IsNextUnlockReached(), c.reached);
  }
}

TEST_F(UnlocksTest, BonusGunJumpsToTheLastStepCountedFromItsGrant) {
  auto& iap = profile.Profile().IAP;
  iap.BonusGun.SetValue(true);
  iap.BonusGunOfferBoughtOnLevel = 4;  // a = 3, b = 15 + 3 - 10 = 8
  profile.Profile().LevelNumber.SetValue(4);
  EXPECT_EQ(unlocks->GetNextUnlockIndex(), 2);
  // (4 - 3) / (8 - 3) = 0.2; at level 9 the same sum gives 1.2, capped at 1.
  EXPECT_NEAR(unlocks->GetNextUnlockProgress(), 0.2f, 1e-6f);
  profile.Profile().LevelNumber.SetValue(9);
  EXPECT_NEAR(unlocks->GetNextUnlockProgress(), 1.f, 1e-6f);
}

TEST_F(UnlocksTest, GivingAddsTheNextUnlockOnce) {
  profile.Profile().LevelNumber.SetValue(7);
  EXPECT_FALSE(unlocks->HasUnlock(EUnlock::Gun));
  unlocks->GiveNextUnlock();
  // Giving does not move the track, so at level 7 the gun is still next and the second call finds
  // it already owned.
  unlocks->GiveNextUnlock();
  EXPECT_TRUE(unlocks->HasUnlock(EUnlock::Gun));
  EXPECT_EQ(profile.Profile().Unlocks.size(), 1u);
  EXPECT_EQ(profile.saves, 0) << "giving does not save";
}

}  // namespace
}  // namespace game::test
