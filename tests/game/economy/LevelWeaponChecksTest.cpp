/*
 * Holds level and weapon records to the validator's rules, first on the shipped config folder,
 * then on a small valid pair of records that is broken in one place per case. Both records must
 * pass before the edit, so the one error found after it can only come from that edit. Its path and
 * a piece of its message are then compared with the case.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/assets/ContentError.h"
#include "game/config/ContentValidator.h"
#include "game/config/LevelWeaponChecks.h"
#include "tests/game/economy/EconomyFakes.h"

namespace game::test {
namespace {

TEST(LevelWeaponChecksTest, ShippedContentPasses) {
  const auto errors = ValidateConfigFolder(std::string(LONGSHOT_CONTENT_DIR) + "/config");
  EXPECT_TRUE(errors.empty()) << eng::JoinErrors(errors);
}

TEST(LevelWeaponChecksTest, FaultsAreNamedByPath) {
  auto makeRifle = [] {
    HeroWeaponConfig rifle;
    // Each stat needs a value, since a missing one is an error of its own, as the case that erases
    // Zoom shows.
    for (const EUpgrade u : kAllUpgrades) rifle.InitParams[u] = 10.f;
    PartLevel level;
    level.Price = 100;
    level.Damage = 5.f;
    rifle.PartUpgrades[EPart::Barrel] = {{EUpgrade::Damage}, {level, level}};
    return rifle;
  };
  struct Case {
    const char* path;
    const char* fragment;
    std::function<void(LevelsConfig&, WeaponsConfig&)> edit;
  };
  // Paths count list entries from 0 but name rifles, parts and stats by their enum number, so
  // HeroWeapons.1 is CxAuto and InitParams.6 is Zoom.
  const Case cases[] = {
      {"Levels[1].Requirements[0].Upgrade", "stat number", [](LevelsConfig& l, WeaponsConfig&) { l.Levels[1].Requirements = {{EUpgrade::None, 5}}; }},
      {"Levels[1].Requirements[0].Value", "above 0", [](LevelsConfig& l, WeaponsConfig&) { l.Levels[1].Requirements = {{EUpgrade::Damage, 0}}; }},
      {"Levels[2].Requirements[0].Value", "out of reach", [](LevelsConfig& l, WeaponsConfig&) { l.Levels[2].Requirements = {{EUpgrade::Damage, 21}}; }},
      {"Levels[0].Settings.WeaponOverride", "rifle number", [](LevelsConfig& l, WeaponsConfig&) { l.Levels[0].Settings.WeaponOverride = EWeapon(77); }},
      {"Override", "UseOverride", [](LevelsConfig& l, WeaponsConfig&) { l.UseOverride = true; }},
      {"HeroWeapons.1.InitParams.6", "every stat", [](LevelsConfig&, WeaponsConfig& w) { w.HeroWeapons[EWeapon::CxAuto].InitParams.erase(EUpgrade::Zoom); }},
      {"HeroWeapons.1.PartUpgrades.1.Levels[1].Price", "above 0",
       [](LevelsConfig&, WeaponsConfig& w) { w.HeroWeapons[EWeapon::CxAuto].PartUpgrades[EPart::Barrel].Levels[1].Price = 0; }},
      {"HeroWeapons.1.PartUpgrades.1.Upgrades[1]", "twice",
       [](LevelsConfig&, WeaponsConfig& w) { w.HeroWeapons[EWeapon::CxAuto].PartUpgrades[EPart::Barrel].Upgrades.push_back(EUpgrade::Damage); }},
  };
  BalanceConfig balance;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // Both records are built afresh for each case, so no edit carries over into the next.
    LevelsConfig levels = MakeLevels(3);
    levels.Levels[2].Requirements = {{EUpgrade::Damage, 20}};  // 10 + 2 x 5: just reachable
    WeaponsConfig weapons;
    weapons.HeroWeapons[EWeapon::CxAuto] = makeRifle();
    std::vector<eng::ContentError> clean;
    CheckLevelsRecord(levels, "Levels.json", &weapons, &balance, clean);
    CheckWeaponsRecord(weapons, "Weapons.json", clean);
    ASSERT_TRUE(clean.empty()) << eng::JoinErrors(clean);
    c.edit(levels, weapons);
    std::vector<eng::ContentError> errors;
    CheckLevelsRecord(levels, "Levels.json", &weapons, &balance, errors);
    CheckWeaponsRecord(weapons, "Weapons.json", errors);
    // Exactly one error also rules out a fault reported twice, and stopping here keeps errors[0]
    // from being read on an empty list.
    ASSERT_EQ(errors.size(), 1u) << eng::JoinErrors(errors);
    EXPECT_EQ(errors[0].Path, c.path);
    EXPECT_NE(errors[0].Message.find(c.fragment), std::string::npos) << errors[0].Message;
  }
}

}  // namespace
}  // namespace game::test
