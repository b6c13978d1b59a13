// What a soldier's hit zones share: the final-shot rule in floating point and the blood
// effect that follows the struck bone while the bullet camera watches.
#pragma once

#include "game/config/ConfigEnums.h"
#include "engine/physics/PhysicsTypes.h"

namespace game {

class IEffectsSpawner;
class IUnitFacade;
class LevelEvents;
class LevelState;
class UnitHealth;

// The level's last counted target, alive, and `loss` health points would finish it. The
// loss is compared untruncated (a helmet's 0.5 × 35 is 17.5).
bool IsFinalShot(const LevelState* level, const UnitHealth* health, const IUnitFacade* unit, double loss);

// BloodOnBulletTrack attached to the struck transform while the bullet camera runs, else
// `otherwise` at the point.
void SpawnZoneHitFx(IEffectsSpawner* effects, const LevelEvents* events, const eng::RaycastHit& hit, EEffect otherwise);

}  // namespace game
