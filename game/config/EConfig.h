// EConfig: the tuning record kinds, numbered in thousands by group (economy, gameplay,
// scenes/camera/services, root). The numbers order the authoring menu and are stored.
#pragma once

#include <string_view>

namespace game {

enum class EConfig : int {
  Balance = 0,
  PartLevels = 1,
  Upgrade = 2,  // kept for its number; no record kind
  Unlocks = 3,
  Weapons = 4,
  HeroWeapon = 5,
  EnemyWeapon = 6,
  FeatureFlags = 1000,
  Agent = 1001,
  Animation = 1002,
  UI = 1003,
  Traps = 1004,
  Ragdoll = 1005,
  Destructibles = 1006,
  Time = 1007,
  BulletTracking = 1008,
  Tutorial = 1009,
  Gameplay = 1010,
  Map = 1011,
  LevelHealth = 1012,
  Screenshot = 2000,
  Levels = 2001,
  LevelSettings = 2002,
  Camera = 2003,
  Breath = 2004,
  Prefabs = 2005,
  KorvantaSettings = 2006,
  Root = 3000,
};

// The authoring menu entry of a kind ("Configs/Balance"); empty for Upgrade.
std::string_view ConfigMenuEntry(EConfig kind);

}  // namespace game
