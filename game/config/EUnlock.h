// EUnlock: the entries of the unlock track, by their stored numbers.
#pragma once

#include <array>

namespace game {

enum class EUnlock : int { None = 0, Optics = 1, Gun = 2, GunSkin1 = 3, Silencer = 4, GunSkin2 = 5 };

// Every unlock but None, in ascending order.
inline constexpr std::array<EUnlock, 5> kAllUnlocks = {EUnlock::Optics, EUnlock::Gun, EUnlock::GunSkin1, EUnlock::Silencer,
                                                       EUnlock::GunSkin2};

}  // namespace game
