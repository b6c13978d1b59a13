// Screen states and element identifiers of the UI, with their stored numbers.
#pragma once

namespace game {

enum class EUiState : int {
  None = 0,
  Map = 1,
  Gameplay = 2,
  Pause = 3,
  Menu = 4,
  Win = 11,
  Fail = 12,
  Arsenal = 21,
  Unlock = 22,
  BulletTracking = 31,
  OldMan = 51,
};

enum class EUiElem : int {
  None = 0,
  Controls = 1,
  AutoRotation = 2,
  AimScreen = 3,
  NewGunWindow = 4,
  Tutorial_DragToAim = 1001,
  Tutorial_DragToZoom = 1002,
  Tutorial_AimAtEnemy = 1003,
  Tutorial_TapToShot = 1004,
  Tutorial_Target = 1005,
  Tutorial_TargetHand = 1006,
  Tutorial_TapToShotHand = 1007,
  Tutorial_DragToZoom_3D = 1502,
  Tutorial_TapToShot_3D = 1504,
  Tutorial_HoldBreath = 2001,
  Tutorial_Man = 2501,
  Tutorial_TapToStartMapHand = 2503,
  Tutorial_TapToUpgradeHand = 2504,
  Tutorial_TapToBuyHand = 2505,
  Tutorial_TapToStartArsenalHand = 2506,
  Tutorial_TapToGoUpgradeHand = 2507,
  Tutorial_TapToBackHand = 2508,
};

// What the next loaded level shows first (a one-shot request).
enum class EOpenMapMode : int { None = 0, DontOpen = 1, ForceOpenMenu = 2 };

}  // namespace game
