// WeaponModel: the first-person model of each rifle, by the name the model library knows
// it under (content/models/rifles/<name>.glb, written by tools/models/make_models.py).
#pragma once

#include <string_view>

#include "game/config/EWeapon.h"

namespace game {

// Empty for None and for numbers no rifle has.
constexpr std::string_view WeaponModelName(EWeapon w) {
  switch (w) {
    case EWeapon::CxAuto: return "rifles/CxAuto";
    case EWeapon::SkylerS2: return "rifles/SkylerS2";
    case EWeapon::K210Css: return "rifles/K210Css";
    case EWeapon::DsrM50: return "rifles/DsrM50";
    case EWeapon::Shadow1: return "rifles/Shadow1";
    case EWeapon::Shadow2: return "rifles/Shadow2";
    case EWeapon::Shadow3: return "rifles/Shadow3";
    case EWeapon::Shadow4: return "rifles/Shadow4";
    case EWeapon::Shadow5: return "rifles/Shadow5";
    case EWeapon::Shadow6: return "rifles/Shadow6";
    case EWeapon::Shadow7: return "rifles/Shadow7";
    case EWeapon::Offer1: return "rifles/Offer1";
    case EWeapon::M16: return "rifles/M16";
    case EWeapon::None: break;
  }
  return {};
}

}  // namespace game
