// Enumerations other subsystems own but tuning records key on: the level outcome
// (UiConfig.FailText), the game mode (MapConfig) and the pooled effects (PrefabsConfig).
// They live here, below every subsystem that uses them.
#pragma once

#include <array>
#include <string_view>

namespace game {

enum class ELevelState : int { None = 0, Win = 1, Fail = 2, CaseFail = 3, HostageDead = 4, AllyDead = 5, ConstructionDestroy = 6 };

enum class EGameMode : int { None = 0, Main = 1, Wanted = 2, Assault = 3, Standoff = 4, SpecialOperations = 5 };

enum class EEffect : int {
  None = 0,
  BulletHit = 1,
  EnemyBlood = 2,
  Explosion = 3,
  HelmetSparks = 4,
  HeroBlood = 5,
  HeadshotHit = 6,
  BodyArmorHit = 7,
  Dust = 8,
  TankPenetration = 9,
  MuzzleFlashM16 = 10,
  FallingTrapDust = 11,
  BloodOnBulletTrack = 12,
  MuzzleFlashTank = 13,
  ConcreteWall = 14,
  WeaponUpgraded = 15,
};

// The effect's name as the code spells it ("BulletHit"); "" for a value out of range.
inline constexpr std::string_view EEffectName(EEffect e) {
  constexpr std::array<std::string_view, 16> kNames = {
      "None",         "BulletHit",       "EnemyBlood",         "Explosion",       "HelmetSparks",   "HeroBlood",
      "HeadshotHit",  "BodyArmorHit",    "Dust",               "TankPenetration", "MuzzleFlashM16", "FallingTrapDust",
      "BloodOnBulletTrack", "MuzzleFlashTank", "ConcreteWall", "WeaponUpgraded"};
  const int i = static_cast<int>(e);
  return i >= 0 && i < static_cast<int>(kNames.size()) ? kNames[static_cast<size_t>(i)] : std::string_view();
}

// Every effect the game spawns by kind: each needs a template in PrefabsConfig.FXs.
inline constexpr std::array<EEffect, 15> kSpawnedEffects = {
    EEffect::BulletHit,       EEffect::EnemyBlood,      EEffect::Explosion,       EEffect::HelmetSparks,
    EEffect::HeroBlood,       EEffect::HeadshotHit,     EEffect::BodyArmorHit,    EEffect::Dust,
    EEffect::TankPenetration, EEffect::MuzzleFlashM16,  EEffect::FallingTrapDust, EEffect::BloodOnBulletTrack,
    EEffect::MuzzleFlashTank, EEffect::ConcreteWall,    EEffect::WeaponUpgraded};

}  // namespace game
