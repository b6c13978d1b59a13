// WeaponsConfig: bullets, casings, decals and every rifle the hero can hold. Only the
// fields the rest of the game reads so far are here; the rifles' stats and the pooled
// templates come with the weapons code.
#pragma once

#include <map>
#include <string>

#include "engine/core/Fields.h"
#include "engine/math/Math.h"
#include "game/config/EWeapon.h"

namespace game {

struct HeroWeaponConfig {
  std::string Name;
  float RecoilAngle = 0.f;  // degrees
  bool LateUpdateShots = false;

  void Describe(eng::Fields& f) {
    f.Field("Name", Name);
    f.Field("RecoilAngle", RecoilAngle);
    f.Field("LateUpdateShots", LateUpdateShots);
  }
};

struct WeaponsConfig {
  float Speed = 0.f;  // metres per second, every bullet
  std::map<EWeapon, HeroWeaponConfig> HeroWeapons;
  eng::Vec2 MissCameraRange{0.f};
  eng::Vec2 HitCameraRange{0.f};

  void Describe(eng::Fields& f) {
    f.Field("Speed", Speed);
    f.Field("HeroWeapons", HeroWeapons);
    f.Field("MissCameraRange", MissCameraRange);
    f.Field("HitCameraRange", HitCameraRange);
  }
};

}  // namespace game
