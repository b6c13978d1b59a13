/*
 * Exercises purchases, stat values, the rifle in hand and the advice on what to buy, with numbers
 * small enough to check by hand. Up() wires the real services over fakes and config owned by the
 * fixture. A purchase changes the profile, and later queries for values, prices and proposals
 * follow from it. Proposals compare the rifle's values with the requirements of the level the
 * profile stands on, then pick the part whose next step adds most. Saves and events are counted
 * too, so a refused purchase must leave no trace.
 */
#include <gtest/gtest.h>

#include "game/economy/GcProposals.h"
#include "game/economy/GcUpgrades.h"
#include "game/economy/GcWeapon.h"
#include "tests/game/economy/EconomyFakes.h"

namespace game::test {
namespace {

// Fields not passed here, such as the other stats' increments, keep PartLevel's defaults.
PartLevel Level(int price, float damage, float range = 0.f) {
  PartLevel l;
  l.Price = price;
  l.Damage = damage;
  l.Range = range;
  return l;
}

// One rifle with base damage 100; the barrel improves damage only, even though its
// levels also carry a range increment.
class UpgradesTest : public ::testing::Test {
 protected:
  UpgradesTest() : scenes(log, profile, levels) {
    HeroWeaponConfig rifle;
    for (const EUpgrade u : kAllUpgrades) rifle.InitParams[u] = 10.f;
    rifle.InitParams[EUpgrade::Damage] = 100.f;
    rifle.InitParams[EUpgrade::Reload] = 2.5f;
    // Increments add up, so the barrel takes damage from 100 to 110 and then to 125.
    rifle.PartUpgrades[EPart::Barrel] = {{EUpgrade::Damage}, {Level(100, 10, 50), Level(250, 15, 50)}};
    rifle.PartUpgrades[EPart::Cartridges] = {{EUpgrade::Damage, EUpgrade::Range}, {Level(80, 12, 5)}};
    // An increment below 1 still raises the damage value but counts for nothing when parts are
    // weighed for a proposal.
    rifle.PartUpgrades[EPart::Body] = {{EUpgrade::Damage}, {Level(60, 0.8f)}};
    // With no levels to buy, this part is at its maximum from the start, which is a different case
    // from a part the rifle lacks.
    rifle.PartUpgrades[EPart::Butt] = {{EUpgrade::Stability}, {}};
    weapons.HeroWeapons[EWeapon::CxAuto] = rifle;
    HeroWeaponConfig m16;
    for (const EUpgrade u : kAllUpgrades) m16.InitParams[u] = 1.f;
    m16.InitParams[EUpgrade::Magazine] = 30.5f;
    weapons.HeroWeapons[EWeapon::M16] = m16;
    // For an inverse stat lower is better, so a requirement is unmet while the current value lies
    // above it.
    balance.IsInverse[EUpgrade::Reload] = true;
    balance.WeaponsPrice[EWeapon::SkylerS2] = 1500;
    levels = MakeLevels(3);
  }

  // Runs apart from the constructor so that a test can alter the rifle first. Until it has run, up
  // and proposals are null. Require() and SetMoney() also work afterwards, because the services
  // read the fixture's own levels and profile when asked.
  void Up() {
    scope.Install([this](eng::Container& c) {
      c.BindInstance<IGameProfileManager>(profile);
      c.BindInstance<IScenesManager>(scenes);
      c.BindInstance(weapons);
      c.BindInstance(balance);
      c.BindInstance(levels);
      c.Bind<GcUpgrades>().As<IGcUpgrades>();
      c.Bind<GcProposals>().As<IGcProposals>();
    });
    scope.Start();
    up = scope.Resolve<IGcUpgrades>();
    proposals = scope.Resolve<IGcProposals>();
  }
  // Sets the list of the first level only, so it applies while the profile's number folds onto
  // level 1: with three levels, that is 1, 4, 7 and so on.
  void Require(std::vector<LevelRequirementsData> r) { levels.Levels[0].Requirements = std::move(r); }
  void SetMoney(int m) { profile.Profile().Money.SetValue(m); }

  CallLog log;
  FakeProfileManager profile;
  WeaponsConfig weapons;
  BalanceConfig balance;
  LevelsConfig levels;
  FakeScenesManager scenes;
  eng::Container scope{"project"};
  IGcUpgrades* up = nullptr;
  IGcProposals* proposals = nullptr;
};

TEST_F(UpgradesTest, BarrelExampleThroughBothLevels) {
  Up();
  const EWeapon w = EWeapon::CxAuto;
  SetMoney(1000);
  EXPECT_FLOAT_EQ(up->GetCurValue(w, EUpgrade::Damage), 100.f);
  EXPECT_FLOAT_EQ(up->GetNextValue(w, EPart::Barrel, EUpgrade::Damage), 110.f);
  EXPECT_EQ(up->GetNextPrice(w, EPart::Barrel), 100);

  EXPECT_TRUE(up->Buy(w, EPart::Barrel));
  EXPECT_EQ(profile.Profile().Money.Value(), 900);
  EXPECT_FLOAT_EQ(up->GetCurValue(w, EUpgrade::Damage), 110.f);
  EXPECT_EQ(up->GetNextPrice(w, EPart::Barrel), 250);

  // The second step costs 250, leaving 900 - 250 = 650, and adds its 15 to the 110 already
  // reached.
  EXPECT_TRUE(up->Buy(w, EPart::Barrel));
  EXPECT_EQ(profile.Profile().Money.Value(), 650);
  EXPECT_FLOAT_EQ(up->GetCurValue(w, EUpgrade::Damage), 125.f);
  EXPECT_TRUE(up->IsMaxLevel(w, EPart::Barrel));
  // There is no third level, so the next level stays at the last one instead of counting on to 3.
  EXPECT_EQ(up->GetNextLevel(w, EPart::Barrel), 2);
  EXPECT_EQ(up->GetNextPrice(w, EPart::Barrel), 250) << "a maxed part still reports its last price";
  // Each part purchase saves once, unlike a rifle purchase.
  EXPECT_EQ(profile.saves, 2);

  // The barrel's levels carry range too, but range is not among its stats.
  EXPECT_FLOAT_EQ(up->GetCurValue(w, EUpgrade::Range), 10.f);
  // 10 + 5 = 15; counting the barrel's two increments of 50 as well would give 115.
  EXPECT_FLOAT_EQ(up->GetMaxValue(w, EUpgrade::Range), 15.f) << "only the cartridges move range";
  EXPECT_FLOAT_EQ(up->GetMinValue(w, EUpgrade::Damage), 100.f);
  // The barrel is maxed, but cartridges and body can still raise damage from 125 to 137.8.
  EXPECT_FALSE(up->IsMaxValue(w, EUpgrade::Damage));
  EXPECT_TRUE(up->IsMaxValue(w, EUpgrade::Zoom)) << "no part improves zoom";
}

TEST_F(UpgradesTest, BuyDoesNothingAtMaximumOrWithoutMoney) {
  Up();
  const EWeapon w = EWeapon::CxAuto;
  SetMoney(99);
  EXPECT_FALSE(up->Buy(w, EPart::Barrel)) << "99 does not cover 100";
  SetMoney(10000);
  EXPECT_TRUE(up->Buy(w, EPart::Barrel));
  EXPECT_TRUE(up->Buy(w, EPart::Barrel));
  int events = 0;
  // Subscribed after the two good purchases, so the count covers only what follows: none for the
  // refusals, then one for the rifle.
  auto sub = up->OnBought().Subscribe([&](const WeaponPurchase&) { ++events; });
  EXPECT_FALSE(up->Buy(w, EPart::Barrel)) << "already at the last level";
  EXPECT_FALSE(up->Buy(w, EPart::Butt)) << "a part without levels is at its maximum";
  EXPECT_FALSE(up->Buy(w, EPart::Scope)) << "a part the rifle lacks";
  // 350 is the price of both barrel levels, 100 + 250; the refusals took nothing.
  EXPECT_EQ(profile.Profile().Money.Value(), 10000 - 350);
  EXPECT_EQ(up->GetCurLevel(w, EPart::Barrel), 2);
  EXPECT_EQ(events, 0);
  EXPECT_EQ(profile.saves, 2);

  // Rifles: bought once, only with the money for them, not saved at once.
  SetMoney(1499);
  EXPECT_FALSE(up->Buy(EWeapon::SkylerS2));
  SetMoney(1600);
  EXPECT_TRUE(up->Buy(EWeapon::SkylerS2));
  EXPECT_FALSE(up->Buy(EWeapon::SkylerS2));
  EXPECT_EQ(profile.Profile().Money.Value(), 100);
  EXPECT_TRUE(profile.Profile().Weapons[EWeapon::SkylerS2].IsBought.Value());
  EXPECT_EQ(profile.saves, 2);
  EXPECT_EQ(events, 1);
}

TEST_F(UpgradesTest, ProposedPartPurchaseFiresThreeEventsInOrder) {
  // The gap of 30 is wider than any single step, so a part is still proposed after the first
  // purchase.
  Require({{EUpgrade::Damage, 130}});
  Up();
  const EWeapon w = EWeapon::CxAuto;
  SetMoney(1000);
  CallLog events;
  auto a = up->OnBought().Subscribe([&](const WeaponPurchase& p) { events.push_back("Bought " + std::to_string(int(p.Part))); });
  auto b = up->OnUpgraded().Subscribe([&](const WeaponPurchase& p) { events.push_back("Upgraded " + std::to_string(int(p.Part))); });
  auto c = up->OnProposedUpgraded().Subscribe([&](const WeaponPurchase& p) { events.push_back("Proposed " + std::to_string(int(p.Part))); });
  ASSERT_EQ(proposals->GetProposedPart(w), EPart::Cartridges) << "+12 beats the barrel's +10";
  // This purchase maxes the cartridges and so moves the proposal on to the barrel. The third event
  // must still fire, since the cartridges were the proposed part when they were bought.
  up->Buy(w, EPart::Cartridges);
  EXPECT_EQ(events, (CallLog{"Bought 2", "Upgraded 2", "Proposed 2"}));
  events.clear();
  ASSERT_EQ(proposals->GetProposedPart(w), EPart::Barrel);
  up->Buy(w, EPart::Body);
  EXPECT_EQ(events, (CallLog{"Bought 3", "Upgraded 3"})) << "the proposal is taken before the purchase";
}

// Exact halves go to the even neighbour, so 12.5 gives 12 but 13.5 gives 14; other values go to
// the nearest. The halves listed are exact in a float, so they are true ties.
TEST_F(UpgradesTest, RoundsHalvesToEven) {
  const struct {
    float in;
    int out;
  } cases[] = {{12.5f, 12}, {13.5f, 14}, {12.49f, 12}, {12.51f, 13}, {0.5f, 0}, {-0.5f, 0}, {-1.5f, -2}, {7.f, 7}};
  for (const auto& c : cases) EXPECT_EQ(RoundHalfToEven(c.in), c.out) << c.in;
}

TEST_F(UpgradesTest, WeaponInHandFollowsTheLevelSettings) {
  Up();
  LevelSettings settings;
  // The level scope has the project scope as its parent, which is where the rifle behind the
  // expected damage of 100 is configured.
  eng::Container level("level", &scope);
  level.Install([&](eng::Container& c) {
    c.BindInstance(profile.Profile());
    c.BindInstance(settings);
    c.Bind<GcWeapon>().As<IGcWeapon>();
  });
  level.Start();
  IGcWeapon* weapon = level.Resolve<IGcWeapon>();
  EXPECT_EQ(weapon->CurrentWeapon(), EWeapon::CxAuto);
  EXPECT_EQ(weapon->GetDamage(), 100);
  EXPECT_FLOAT_EQ(weapon->GetReloadTime(), 2.5f);
  // Changed after the weapon was resolved, and it must count at once: the settings are read on
  // each call, not copied at the start.
  settings.M16 = true;
  EXPECT_EQ(weapon->CurrentWeapon(), EWeapon::M16) << "whatever the profile holds";
  EXPECT_EQ(weapon->GetAmmo(), 30) << "30.5 rounds to even";
  EXPECT_TRUE(weapon->CanShot());
  weapon->SetFireBlock(true);
  EXPECT_FALSE(weapon->CanShot());
  weapon->SetFireBlock(false);
  EXPECT_TRUE(weapon->CanShot());
}

TEST_F(UpgradesTest, ProposalsCompareWithTheCurrentLevelsRequirements) {
  Up();
  const EWeapon w = EWeapon::CxAuto;
  const struct {
    EUpgrade stat;
    int value;
    bool proposed;
  } cases[] = {
      {EUpgrade::Damage, 120, true},   // 100 < 120
      {EUpgrade::Damage, 100, false},  // met exactly
      {EUpgrade::Reload, 2, true},     // inverse: 2.5 > 2
      {EUpgrade::Reload, 3, false},
  };
  for (const auto& c : cases) {
    Require({{c.stat, c.value}});
    EXPECT_EQ(proposals->IsProposedUpgrade(w, c.stat), c.proposed) << int(c.stat) << " " << c.value;
    EXPECT_EQ(proposals->GetProposalsCount(w), c.proposed ? 1 : 0);
    EXPECT_EQ(proposals->HasProposals(w), c.proposed);
  }
  // Zoom (10 < 99) and damage (100 < 130) fall short, while range (10 against 1) is met and drops
  // out. The result keeps the order of the requirements.
  Require({{EUpgrade::Zoom, 99}, {EUpgrade::Damage, 130}, {EUpgrade::Range, 1}});
  const auto list = proposals->GetProposals(w);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].Upgrade, EUpgrade::Zoom);
  EXPECT_EQ(list[1].Upgrade, EUpgrade::Damage);
  EXPECT_EQ(proposals->GetProposedValue(EUpgrade::Damage), 130);
  // A stat the level does not ask for reads as 0.
  EXPECT_EQ(proposals->GetProposedValue(EUpgrade::Magazine), 0);
  // Another level number, another entry: level 2 lists nothing.
  profile.Profile().LevelNumber.SetValue(2);
  EXPECT_FALSE(proposals->HasProposals(w));
  EXPECT_EQ(proposals->GetProposedPart(w), EPart::None);
  profile.Profile().LevelNumber.SetValue(4);  // folds onto level 1 again
  EXPECT_TRUE(proposals->HasProposals(w));
}

TEST_F(UpgradesTest, ProposedPartWeighsWholeStepsAndPrefersEarlierParts) {
  const EWeapon w = EWeapon::CxAuto;
  // Give the barrel +12 as well: a tie goes to the earlier part.
  weapons.HeroWeapons[w].PartUpgrades[EPart::Barrel].Levels[0].Damage = 12.f;
  Up();
  Require({{EUpgrade::Damage, 200}});
  EXPECT_EQ(proposals->GetProposedPart(w), EPart::Barrel);
  EXPECT_TRUE(proposals->IsProposedPart(w, EPart::Barrel));
  // With barrel and cartridges maxed only the body's +0.8 is left: truncated, it weighs 0.
  SetMoney(10000);
  // These bring damage to 100 + 12 + 15 + 12 = 139, still short of 200, so a gap remains with no
  // part worth proposing. HasProposals() and GetProposedPart() can therefore disagree, and a
  // caller has to handle None even when there are proposals.
  for (EPart p : {EPart::Barrel, EPart::Barrel, EPart::Cartridges}) ASSERT_TRUE(up->Buy(w, p));
  EXPECT_EQ(proposals->GetProposedPart(w), EPart::None);
  EXPECT_TRUE(proposals->HasProposals(w)) << "the gap is still there";
  // The barrel's range increments do not count (range is not among its stats), and the
  // cartridges are maxed: nothing closes a range gap.
  Require({{EUpgrade::Range, 100}});
  EXPECT_EQ(proposals->GetProposedPart(w), EPart::None);
}

}  // namespace
}  // namespace game::test
