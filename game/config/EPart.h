// EPart: the upgradable parts of a rifle, by their stored numbers.
#pragma once

#include <array>

namespace game {

enum class EPart : int { None = 0, Barrel = 1, Cartridges = 2, Body = 3, Butt = 4, Scope = 5, Ammo = 6 };

// Every part but None, in ascending order.
inline constexpr std::array<EPart, 6> kAllParts = {EPart::Barrel, EPart::Cartridges, EPart::Body,
                                                   EPart::Butt,   EPart::Scope,      EPart::Ammo};

}  // namespace game
