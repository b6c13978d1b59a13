/*
 * Checks the player's profile in memory: the values of a new player, how the builder fills in keys
 * an older profile lacks, how out-of-range values are repaired, and when the manager loads and
 * saves. Profiles pass by unique_ptr from the builder or the saver to the manager, which keeps one
 * object for its lifetime. The observable properties inside are read with Value and changed with
 * SetValue. No file is touched, since the manager tests use a saver that records calls in memory.
 */
#include <gtest/gtest.h>

#include <climits>

#include "engine/rx/ReactiveFields.h"
#include "game/profile/GameProfile.h"
#include "game/profile/GameProfileBuilder.h"
#include "game/profile/GameProfileManager.h"
#include "game/profile/ProfileTree.h"

namespace game {
namespace {

// Every call builds a separate profile owned by the caller, so a test may change one and compare
// it with another fresh one.
std::unique_ptr<GameProfile> NewProfile() { return GameProfileBuilder().NewProfile().GetProfile(); }

TEST(GameProfileTest, FirstStartHasTheNewPlayerValues) {
  const auto p = NewProfile();
  EXPECT_EQ(p->LevelNumber.Value(), 1);
  EXPECT_EQ(p->Money.Value(), 0);
  EXPECT_EQ(p->CurrentWeapon.Value(), EWeapon::CxAuto);
  EXPECT_TRUE(p->Unlocks.empty());
  EXPECT_FALSE(p->IAP.NoAds.Value());
  EXPECT_FALSE(p->IAP.BonusGun.Value());
  EXPECT_EQ(p->IAP.BonusGunOfferBoughtOnLevel, 0);
  // The sizes 7, 13 and 6 are written out, so a new stat, rifle or part has to be added here too.
  // None is an enumerator but never a key.
  ASSERT_EQ(p->Upgrades.size(), 7u);
  EXPECT_FALSE(p->Upgrades.count(EUpgrade::None));
  for (const auto& [u, level] : p->Upgrades) EXPECT_EQ(level.Value(), 0);
  ASSERT_EQ(p->Weapons.size(), 13u);
  EXPECT_FALSE(p->Weapons.count(EWeapon::None));
  EXPECT_TRUE(p->Weapons.count(EWeapon::M16));
  EXPECT_TRUE(p->Weapons.count(EWeapon::Offer1));
  for (const auto& [w, weapon] : p->Weapons) {
    EXPECT_FALSE(weapon.IsBought.Value()) << static_cast<int>(w);  // CxAuto in hand but not owned
    ASSERT_EQ(weapon.Upgrades.size(), 6u);
    EXPECT_FALSE(weapon.Upgrades.count(EPart::None));
    for (const auto& [part, level] : weapon.Upgrades) EXPECT_EQ(level.Value(), 0);
  }
}

// A profile stored before Shadow7 and the Ammo part existed, with progress of its own.
TEST(GameProfileTest, AddMissingAddsNewKeysAndKeepsStoredValues) {
  // Starts from a default GameProfile and not from NewProfile, which would already hold every key
  // and leave AddMissing nothing to add.
  auto stored = std::make_unique<GameProfile>();
  stored->LevelNumber.SetValue(17);
  stored->Money.SetValue(4200);
  stored->CurrentWeapon.SetValue(EWeapon::DsrM50);
  stored->Upgrades.try_emplace(EUpgrade::Zoom, 3);
  stored->Unlocks.insert(EUnlock::Optics);
  // Twelve of the thirteen rifles are stored, each with five of its six parts. This covers both a
  // whole missing entry and a gap inside an entry that exists.
  for (const EWeapon w : kAllWeapons) {
    if (w == EWeapon::Shadow7) continue;
    WeaponProfile& weapon = stored->Weapons[w];
    for (const EPart part : kAllParts)
      if (part != EPart::Ammo) weapon.Upgrades.try_emplace(part, 0);
  }
  stored->Weapons.at(EWeapon::DsrM50).IsBought.SetValue(true);
  stored->Weapons.at(EWeapon::DsrM50).Upgrades.at(EPart::Scope).SetValue(4);

  const auto p = GameProfileBuilder().SetProfile(std::move(stored)).AddMissing().GetProfile();
  ASSERT_EQ(p->Weapons.size(), 13u);
  const WeaponProfile& shadow7 = p->Weapons.at(EWeapon::Shadow7);
  EXPECT_FALSE(shadow7.IsBought.Value());
  ASSERT_EQ(shadow7.Upgrades.size(), 6u);
  for (const auto& [part, level] : shadow7.Upgrades) EXPECT_EQ(level.Value(), 0);
  // at() throws for a missing key, so this also proves that every rifle gained the part, not just
  // Shadow7.
  for (const auto& [w, weapon] : p->Weapons) EXPECT_EQ(weapon.Upgrades.at(EPart::Ammo).Value(), 0);
  // Nothing stored was touched.
  EXPECT_EQ(p->LevelNumber.Value(), 17);
  EXPECT_EQ(p->Money.Value(), 4200);
  EXPECT_EQ(p->CurrentWeapon.Value(), EWeapon::DsrM50);
  EXPECT_EQ(p->Upgrades.at(EUpgrade::Zoom).Value(), 3);
  // Only Zoom was stored among the stats; Damage must have been added at 0 beside it.
  EXPECT_EQ(p->Upgrades.at(EUpgrade::Damage).Value(), 0);
  EXPECT_EQ(p->Unlocks, std::set<EUnlock>{EUnlock::Optics});
  EXPECT_TRUE(p->Weapons.at(EWeapon::DsrM50).IsBought.Value());
  EXPECT_EQ(p->Weapons.at(EWeapon::DsrM50).Upgrades.at(EPart::Scope).Value(), 4);
}

TEST(GameProfileTest, AddMissingKeepsExistingPropertiesAndTheirSubscribers) {
  auto stored = NewProfile();
  int seen = -1;
  auto sub = stored->Weapons.at(EWeapon::CxAuto).Upgrades.at(EPart::Barrel).Subscribe([&](const int& v) { seen = v; });
  // The address is kept to prove that the property was left in place. An equal value in a replaced
  // property would pass a value check but lose its subscriber.
  const auto* before = &stored->Weapons.at(EWeapon::CxAuto).Upgrades.at(EPart::Barrel);
  const auto p = GameProfileBuilder().SetProfile(std::move(stored)).AddMissing().GetProfile();
  auto& barrel = p->Weapons.at(EWeapon::CxAuto).Upgrades.at(EPart::Barrel);
  EXPECT_EQ(&barrel, before);
  barrel.SetValue(2);
  EXPECT_EQ(seen, 2);
  // Disposed by hand while the property still exists: p is declared after sub and is therefore
  // destroyed before it.
  sub->Dispose();
}

TEST(GameProfileTest, BuilderHoldsNothingAfterGetProfile) {
  GameProfileBuilder builder;
  EXPECT_NE(builder.NewProfile().GetProfile(), nullptr);
  // GetProfile hands over ownership, so a second call returns null until a new profile is set or
  // made.
  EXPECT_EQ(builder.GetProfile(), nullptr);
  EXPECT_EQ(builder.AddMissing().GetProfile(), nullptr);  // repairing nothing is harmless
}

TEST(GameProfileTest, StoredLevelBelowOneAndUnknownRifleAreRepaired) {
  struct Case {
    int level;
    int expected;
  } cases[] = {{0, 1}, {-5, 1}, {INT_MIN, 1}, {1, 1}, {57, 57}};
  for (const auto& c : cases) {
    auto p = NewProfile();
    p->LevelNumber.SetValue(c.level);
    // The repair works in place. Levels below 1, down to INT_MIN, become 1, while 1 and 57 pass
    // through unchanged.
    RepairStoredValues(*p);
    EXPECT_EQ(p->LevelNumber.Value(), c.expected) << c.level;
  }
  auto p = NewProfile();
  // 777 is no known rifle, yet a stored number can be cast to the enumeration all the same, so the
  // repair has to check it against the real ones. CxAuto, the new player's rifle, takes its place.
  p->CurrentWeapon.SetValue(static_cast<EWeapon>(777));
  RepairStoredValues(*p);
  EXPECT_EQ(p->CurrentWeapon.Value(), EWeapon::CxAuto);
  p->CurrentWeapon.SetValue(EWeapon::None);  // no rifle in hand is a real state (arsenal tutorial)
  RepairStoredValues(*p);
  EXPECT_EQ(p->CurrentWeapon.Value(), EWeapon::None);
}

// Observables read, write and copy as their values; subscribers stay with the property.
TEST(GameProfileTest, ObservableFieldsTravelByValue) {
  auto a = NewProfile();
  a->Money.SetValue(99);
  a->Weapons.at(EWeapon::K210Css).IsBought.SetValue(true);
  const eng::Value tree = ProfileToValue(*a);
  EXPECT_EQ(tree.Find("Money")->AsInt(), 99);
  // Rifles are keyed by their enumeration number written as text, so K210Css is found under "3".
  EXPECT_TRUE(tree.Find("Weapons")->Find("3")->Find("IsBought")->AsBool());

  auto b = NewProfile();
  int money = -1;
  auto sub = b->Money.Subscribe([&](const int& v) { money = v; });
  // The copy sets the target's properties instead of replacing them, so a subscriber of b hears 99
  // and still hears the later 5. That later change must not reach a, which shows the two share
  // nothing.
  eng::FieldTraits<GameProfile>::Ops().Copy(a.get(), b.get());
  EXPECT_EQ(money, 99);
  EXPECT_TRUE(SameStoredValues(*a, *b));
  b->Money.SetValue(5);
  EXPECT_EQ(money, 5);
  EXPECT_EQ(a->Money.Value(), 99);
  sub->Dispose();
}

// The save moments belong to the callers; the manager itself only saves when asked.
class RecordingSaver final : public IGameSaver {
 public:
  // Load moves this out, so it succeeds once; a later Load reports that nothing is stored unless
  // the test fills it again.
  std::unique_ptr<GameProfile> toLoad;
  // Notes the rifle in hand at the moment of each save, which shows whether a change was made
  // before or after the write. Failing saves are recorded too.
  std::vector<EWeapon> savedWeapons;
  bool failSaves = false;
  bool Load(std::unique_ptr<GameProfile>& out) override {
    out = std::move(toLoad);
    return out != nullptr;
  }
  bool Save(const GameProfile& p) override {
    savedWeapons.push_back(p.CurrentWeapon.Value());
    return !failSaves;
  }
};

TEST(GameProfileManagerTest, SavesOnlyWhenAsked) {
  RecordingSaver saver;
  GameProfileBuilder builder;
  {
    // The inner scope destroys the manager before the last check, so a save made on closing would
    // appear as a third entry.
    GameProfileManager manager(saver, builder);
    manager.OnInstantiated();
    GameProfile& p = manager.Profile();
    // A reward, a purchase and equipping from the arsenal stay in memory.
    p.Money.SetValue(p.Money.Value() + 500);
    p.Weapons.at(EWeapon::SkylerS2).IsBought.SetValue(true);
    p.CurrentWeapon.SetValue(EWeapon::SkylerS2);
    EXPECT_TRUE(saver.savedWeapons.empty());
    EXPECT_TRUE(manager.EquipWeaponAndSave(EWeapon::K210Css));
    ASSERT_EQ(saver.savedWeapons.size(), 1u);
    EXPECT_EQ(saver.savedWeapons[0], EWeapon::K210Css);  // equipped before the write
    EXPECT_TRUE(manager.Save());
    EXPECT_EQ(&manager.Profile(), &p);  // one object for the process
  }
  EXPECT_EQ(saver.savedWeapons.size(), 2u);  // closing does not save
}

TEST(GameProfileManagerTest, LoadsTheStoredProfileRepairedOrANewOne) {
  RecordingSaver saver;
  GameProfileBuilder builder;
  // Holds only a level and money, with no rifles. The thirteen rifles afterwards prove that
  // loading fills in missing keys as well as raising the level from -3 to 1.
  saver.toLoad = std::make_unique<GameProfile>();
  saver.toLoad->LevelNumber.SetValue(-3);
  saver.toLoad->Money.SetValue(77);
  GameProfileManager loaded(saver, builder);
  loaded.OnInstantiated();
  EXPECT_EQ(loaded.Profile().LevelNumber.Value(), 1);
  EXPECT_EQ(loaded.Profile().Money.Value(), 77);
  EXPECT_EQ(loaded.Profile().Weapons.size(), 13u);

  GameProfileManager fresh(saver, builder);  // nothing stored any more
  fresh.OnInstantiated();
  EXPECT_TRUE(SameStoredValues(fresh.Profile(), *NewProfile()));
  // Neither loading, repairing nor starting anew may write to the store.
  EXPECT_TRUE(saver.savedWeapons.empty());
}

TEST(GameProfileManagerTest, AFailedSaveLeavesTheProfileInMemory) {
  RecordingSaver saver;
  saver.failSaves = true;
  GameProfileBuilder builder;
  GameProfileManager manager(saver, builder);
  manager.OnInstantiated();
  manager.Profile().LevelNumber.SetValue(4);
  EXPECT_FALSE(manager.Save());
  // The result reports only the write. The rifle is equipped before the save is tried and is not
  // put back when the save fails.
  EXPECT_FALSE(manager.EquipWeaponAndSave(EWeapon::DsrM50));
  EXPECT_EQ(manager.Profile().LevelNumber.Value(), 4);
  EXPECT_EQ(manager.Profile().CurrentWeapon.Value(), EWeapon::DsrM50);
}

}  // namespace
}  // namespace game
