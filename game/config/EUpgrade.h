// EUpgrade: the rifle stats an upgrade improves, by their stored numbers. FireRate_OLD
// stays so old saves and records keep their numbers.
#pragma once

#include <array>

namespace game {

enum class EUpgrade : int { None = 0, Damage = 1, Reload = 2, FireRate_OLD = 3, Stability = 4, Range = 5, Zoom = 6, Magazine = 7 };

// Every stat but None, in ascending order.
inline constexpr std::array<EUpgrade, 7> kAllUpgrades = {EUpgrade::Damage, EUpgrade::Reload, EUpgrade::FireRate_OLD,
                                                         EUpgrade::Stability, EUpgrade::Range, EUpgrade::Zoom,
                                                         EUpgrade::Magazine};

// The enumerator's own name ("Damage"), as the screens write it.
constexpr const char* EUpgradeName(EUpgrade u) {
  switch (u) {
    case EUpgrade::Damage: return "Damage";
    case EUpgrade::Reload: return "Reload";
    case EUpgrade::FireRate_OLD: return "FireRate_OLD";
    case EUpgrade::Stability: return "Stability";
    case EUpgrade::Range: return "Range";
    case EUpgrade::Zoom: return "Zoom";
    case EUpgrade::Magazine: return "Magazine";
    case EUpgrade::None: break;
  }
  return "None";
}

}  // namespace game
