// WeaponsConfig: bullets, casings and every rifle the hero can hold, with each rifle's
// base stats and its upgradable parts. Owned by the tuning catalogue; read-only at run
// time. The decal tuning joins with the decals.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/math/Math.h"
#include "game/config/EPart.h"
#include "game/config/EUpgrade.h"
#include "game/config/EWeapon.h"
#include "game/config/RecordCheck.h"
#include "game/config/LevelWeaponChecks.h"

namespace game {

// One purchasable level of a part: its price and what it adds to each stat.
struct PartLevel {
  int Price = 0;
  float Damage = 0.f;
  float Ammo = 0.f;
  float FireRate = 0.f;
  float ReloadSpeed = 0.f;
  float Range = 0.f;
  float MaxScopeScale = 0.f;
  float Stability = 0.f;

  float GetIncrement(EUpgrade upgrade) const {
    switch (upgrade) {
      case EUpgrade::Damage: return Damage;
      case EUpgrade::Reload: return ReloadSpeed;
      case EUpgrade::FireRate_OLD: return FireRate;
      case EUpgrade::Stability: return Stability;
      case EUpgrade::Range: return Range;
      case EUpgrade::Zoom: return MaxScopeScale;
      case EUpgrade::Magazine: return Ammo;
      case EUpgrade::None: break;
    }
    return 0.f;
  }

  void Describe(eng::Fields& f) {
    f.Field("Price", Price);
    f.Field("Damage", Damage);
    f.Field("Ammo", Ammo);
    f.Field("FireRate", FireRate);
    f.Field("ReloadSpeed", ReloadSpeed);
    f.Field("Range", Range);
    f.Field("MaxScopeScale", MaxScopeScale);
    f.Field("Stability", Stability);
  }
};

// The levels of one part of one rifle. Only the stats named in Upgrades move: an
// increment authored for another stat is ignored, so a level can be copied between parts.
struct PartLevels {
  std::vector<EUpgrade> Upgrades;  // authored order (the upgrade panel lists them so)
  std::vector<PartLevel> Levels;   // level 1 first

  int MaxLevel() const { return static_cast<int>(Levels.size()); }
  bool Improves(EUpgrade upgrade) const {
    for (const EUpgrade u : Upgrades)
      if (u == upgrade) return true;
    return false;
  }
  // Sum of the first `level` increments of the stat (all of them past the end).
  float GetTotal(EUpgrade upgrade, int level) const {
    if (!Improves(upgrade)) return 0.f;
    float total = 0.f;
    for (int i = 0; i < level && i < MaxLevel(); ++i) total += Levels[static_cast<size_t>(i)].GetIncrement(upgrade);
    return total;
  }
  // Price of buying level `level` (1-based); 0 outside 1 .. MaxLevel.
  int GetPrice(int level) const { return level >= 1 && level <= MaxLevel() ? Levels[static_cast<size_t>(level - 1)].Price : 0; }
  int GetTotalPrice(int level) const {
    int total = 0;
    for (int i = 0; i < level && i < MaxLevel(); ++i) total += Levels[static_cast<size_t>(i)].Price;
    return total;
  }

  void Describe(eng::Fields& f) {
    f.Field("Upgrades", Upgrades);
    f.Field("Levels", Levels);
  }
};

struct HeroWeaponConfig {
  std::string Name;
  float RecoilAngle = 0.f;  // degrees
  bool LateUpdateShots = false;
  std::map<EUpgrade, float> InitParams;      // base value of every stat
  std::map<EPart, PartLevels> PartUpgrades;  // a part left out has no levels

  void Describe(eng::Fields& f) {
    f.Field("Name", Name);
    f.Field("RecoilAngle", RecoilAngle);
    f.Field("LateUpdateShots", LateUpdateShots);
    f.Field("InitParams", InitParams);
    f.Field("PartUpgrades", PartUpgrades);
  }
};

struct WeaponsConfig {
  float Speed = 0.f;  // metres per second, every bullet
  std::map<EWeapon, HeroWeaponConfig> HeroWeapons;
  eng::Vec2 MissCameraRange{0.f};  // metres: how far enemy bullets meant to miss pass the hero, min and max
  eng::Vec2 HitCameraRange{0.f};   // the same for bullets meant to hit
  // Pooled templates (prefab names).
  std::string HeroBullet;
  std::string EnemyBullet;
  std::string TankBullet;
  std::string CasingPrefab;
  // A casing leaves along the spawn point's axes at base + deviation * r (r uniform in
  // [-1, 1] per axis), spinning up to the angular maximum per axis (degrees per second).
  eng::Vec3 CasingsVelocityBase{0.f};
  eng::Vec3 CasingsVelocityDeviation{0.f};
  eng::Vec3 CasingsAngularVelocityMax{0.f};
  // Decals: projected marks on most levels, flat ones on M16 levels, each with its budget;
  // the mark's material is its colour.
  std::string ProjectorDecalsPrefab;
  std::string SimpleDecalsPrefab;
  int ProjectorMaxDecalsCount = 0;
  int SimpleMaxDecalsCount = 0;
  float DecalLifetime = 0.f;    // seconds of game time
  float DecalZOffset = 0.f;     // metres off the surface
  float StartDecalScale = 1.f;
  float DecalSpawnDelay = 0.f;  // seconds of game time between two decals in the level
  eng::Color ProjectorBloodMaterial{0.35f, 0.02f, 0.02f, 0.9f};
  eng::Color SimpleBloodMaterial{0.35f, 0.02f, 0.02f, 0.9f};
  eng::Color ProjectorWallMaterial{0.08f, 0.07f, 0.06f, 0.9f};
  eng::Color SimpleWallMaterial{0.08f, 0.07f, 0.06f, 0.9f};

  // The four pooled templates with their field names, for checks over all of them.
  template <class F>
  void ForEachTemplate(F&& f) const {
    f("HeroBullet", HeroBullet);
    f("EnemyBullet", EnemyBullet);
    f("TankBullet", TankBullet);
    f("CasingPrefab", CasingPrefab);
    f("ProjectorDecalsPrefab", ProjectorDecalsPrefab);
    f("SimpleDecalsPrefab", SimpleDecalsPrefab);
  }

  void Describe(eng::Fields& f) {
    f.Field("Speed", Speed);
    f.Field("HeroWeapons", HeroWeapons);
    f.Field("MissCameraRange", MissCameraRange);
    f.Field("HitCameraRange", HitCameraRange);
    f.Field("HeroBullet", HeroBullet);
    f.Field("EnemyBullet", EnemyBullet);
    f.Field("TankBullet", TankBullet);
    f.Field("CasingPrefab", CasingPrefab);
    f.Field("CasingsVelocityBase", CasingsVelocityBase);
    f.Field("CasingsVelocityDeviation", CasingsVelocityDeviation);
    f.Field("CasingsAngularVelocityMax", CasingsAngularVelocityMax);
    f.Field("ProjectorDecalsPrefab", ProjectorDecalsPrefab);
    f.Field("SimpleDecalsPrefab", SimpleDecalsPrefab);
    f.Field("ProjectorMaxDecalsCount", ProjectorMaxDecalsCount);
    f.Field("SimpleMaxDecalsCount", SimpleMaxDecalsCount);
    f.Field("DecalLifetime", DecalLifetime);
    f.Field("DecalZOffset", DecalZOffset);
    f.Field("StartDecalScale", StartDecalScale);
    f.Field("DecalSpawnDelay", DecalSpawnDelay);
    f.Field("ProjectorBloodMaterial", ProjectorBloodMaterial);
    f.Field("SimpleBloodMaterial", SimpleBloodMaterial);
    f.Field("ProjectorWallMaterial", ProjectorWallMaterial);
    f.Field("SimpleWallMaterial", SimpleWallMaterial);
  }
  void Check(RecordCheck& c) const {
    c.Positive("Speed", Speed);
    for (const EWeapon w : kAllWeapons)
      if (!HeroWeapons.count(w)) c.Fail(RecordCheck::Key("HeroWeapons", static_cast<int>(w)), "expected a configuration for every rifle");
    CheckWeaponsRecord(*this, c.File(), c.Errors());
  }
};

}  // namespace game
