// EWeapon: the rifles, by the numbers the save file stores. Never renumber a value.
#pragma once

#include <array>

namespace game {

enum class EWeapon : int {
  None = 0,
  CxAuto = 1,
  SkylerS2 = 2,
  K210Css = 3,
  DsrM50 = 4,
  Shadow1 = 10000,
  Shadow2 = 10001,
  Shadow3 = 10002,
  Shadow4 = 10003,
  Shadow5 = 10004,
  Shadow6 = 10005,
  Shadow7 = 10006,
  Offer1 = 20000,
  M16 = 30000,
};

// Every rifle but None, in ascending order.
inline constexpr std::array<EWeapon, 13> kAllWeapons = {
    EWeapon::CxAuto,  EWeapon::SkylerS2, EWeapon::K210Css, EWeapon::DsrM50,  EWeapon::Shadow1,
    EWeapon::Shadow2, EWeapon::Shadow3,  EWeapon::Shadow4, EWeapon::Shadow5, EWeapon::Shadow6,
    EWeapon::Shadow7, EWeapon::Offer1,   EWeapon::M16};

inline bool IsKnownWeapon(EWeapon w) {
  for (const EWeapon k : kAllWeapons)
    if (k == w) return true;
  return false;
}

}  // namespace game
